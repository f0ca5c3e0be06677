/*
 * Turns the text of a play script into a list of steps, or into one error with its line number.
 * ParseScript cuts the text at newlines, removes comments and outer blanks, and hands what is left
 * to ParseLine, which looks up the command word and checks the arguments that kind takes. A
 * failure travels up as false plus a message, and the first one discards the steps gathered so
 * far, so a caller gets the whole script or none of it. Quotes are read twice, by StripComment to
 * find where a comment starts and by ParseText to extract the text, so both must agree on escapes.
 */
#include "backends/headless/Script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace headless {
namespace {

using Kind = ScriptStep::Kind;

// Newline is absent because ParseScript has already cut the text there. Carriage return counts as
// a blank, so files with CRLF line ends parse like those with LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

/// The line without a trailing comment: `#` after a blank, outside quotes.
std::string_view StripComment(std::string_view s) {
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        // Inside quotes a backslash hides the next character, so \" does not end the quoted
        // stretch and a # after it stays text.
        if (quoted && c == '\\' && i + 1 < s.size()) {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '#' && !quoted && (i == 0 || IsBlank(s[i - 1]))) {
            // The blank before # is what makes it a comment: "tap A#1 # go" becomes "tap A#1 ".
            return s.substr(0, i);
        }
    }
    return s;
}

// The returned views point into the script text and are valid only as long as it is.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        size_t start = i;
        while (i < s.size() && !IsBlank(s[i])) ++i;
        // Trailing blanks leave i equal to start at the end of the line, so no empty word is
        // added.
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// Accepts a word only if strtod consumes all of it: "1.5x" stops at the x, "1e999" sets errno, and
// "inf" and "nan" parse but fail the finite check. The copy supplies the terminating NUL that
// strtod needs.
bool ParseNumber(std::string_view word, double& out) {
    std::string text(word);
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && errno == 0 && std::isfinite(out);
}

/// A text argument: a quoted string or the rest of the line. Empty `error` on success.
bool ParseText(std::string_view rest, std::string& out, std::string& error) {
    rest = Trim(rest);
    out.clear();
    // A missing argument succeeds here with empty text; ParseLine then reports what the command
    // needs. Text that does not begin with a quote keeps any quotes further in.
    if (rest.empty() || rest.front() != '"') {
        out = std::string(rest);
        return true;
    }
    size_t i = 1;
    for (; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
            out += rest[++i];
        } else if (c == '"') {
            break;
        } else {
            out += c;
        }
    }
    // The loop stops with i on the closing quote, so reaching the end means there was none.
    if (i >= rest.size()) {
        error = "the quoted text has no closing \"";
        return false;
    }
    if (!Trim(rest.substr(i + 1)).empty()) {
        error = "unexpected text after the closing \"";
        return false;
    }
    return true;
}

struct Command {
    const char* word;
    Kind kind;
};

// ScriptCommandList spells these words out by hand, so a change here has to be repeated there.
constexpr Command kCommands[] = {
    {"tap", Kind::Tap},
    {"tap-label", Kind::TapLabel},
    {"drag", Kind::Drag},
    {"type", Kind::Type},
    {"key", Kind::Key},
    {"wait", Kind::Wait},
    {"background", Kind::Background},
    {"foreground", Kind::Foreground},
    {"screenshot", Kind::Screenshot},
    {"quit", Kind::Quit},
};

/// Parses one non-blank, comment-free line; false with `error` when it is malformed.
bool ParseLine(std::string_view line, ScriptStep& step, std::string& error) {
    size_t wordEnd = 0;
    while (wordEnd < line.size() && !IsBlank(line[wordEnd])) ++wordEnd;
    std::string_view word = line.substr(0, wordEnd);
    std::string_view rest = line.substr(wordEnd);
    const Command* command = nullptr;
    for (const Command& c : kCommands)
        if (word == c.word) command = &c;
    if (!command) {
        error = "unknown command \"" + std::string(word) + "\" (commands: " + ScriptCommandList() + ")";
        return false;
    }
    step.kind = command->kind;
    std::vector<std::string_view> args = Words(rest);
    switch (step.kind) {
        case Kind::Tap:
        case Kind::TapLabel:
        case Kind::Type:
        case Kind::Screenshot: {
            if (!ParseText(rest, step.text, error)) return false;
            if (step.text.empty()) {
                // Indexed by the numeric value of Kind: Tap is 0, TapLabel 1, Type 3 and
                // Screenshot 8. The empty strings fill the kinds that never get here; reordering
                // Kind would mix up the messages.
                static constexpr const char* kWhat[] = {"an object path", "a label", "", "text", "", "", "", "",
                                                        "a file name"};
                error = std::string(word) + " needs " + kWhat[static_cast<int>(step.kind)];
                return false;
            }
            return true;
        }
        case Kind::Drag: {
            double v[5];
            if (args.size() != 5) {
                error = "drag needs X1 Y1 X2 Y2 SECONDS";
                return false;
            }
            for (int i = 0; i < 5; ++i) {
                if (!ParseNumber(args[i], v[i])) {
                    error = "drag: \"" + std::string(args[i]) + "\" is not a number";
                    return false;
                }
            }
            // The limits are checked on the doubles, before the values are narrowed to float.
            for (int i = 0; i < 4; ++i) {
                if (std::fabs(v[i]) > kMaxCoordinate) {
                    error = "drag: \"" + std::string(args[i]) + "\" is beyond the coordinate range (-100000 to 100000)";
                    return false;
                }
            }
            if (v[4] < 0 || v[4] > kMaxStepSeconds) {
                error = "drag: SECONDS \"" + std::string(args[4]) + "\" must be from 0 to 86400 (one day)";
                return false;
            }
            step.x1 = static_cast<float>(v[0]), step.y1 = static_cast<float>(v[1]);
            step.x2 = static_cast<float>(v[2]), step.y2 = static_cast<float>(v[3]);
            step.seconds = v[4];
            return true;
        }
        case Kind::Key: {
            if (args.size() != 1) {
                error = "key needs one of enter, backspace, escape";
                return false;
            }
            std::string name(args[0]);
            // Key names match in any letter case, while command words must match exactly. The cast
            // to unsigned char is needed because tolower is undefined for negative values other
            // than EOF.
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (name == "enter")
                step.key = ScriptStep::KeyName::Enter;
            else if (name == "backspace")
                step.key = ScriptStep::KeyName::Backspace;
            else if (name == "escape")
                step.key = ScriptStep::KeyName::Escape;
            else {
                error = "key: unknown key \"" + std::string(args[0]) + "\" (enter, backspace, escape)";
                return false;
            }
            return true;
        }
        case Kind::Wait: {
            // The number goes straight into step.seconds, even one that is then refused;
            // ParseScript drops the step in that case.
            if (args.size() != 1 || !ParseNumber(args[0], step.seconds) || step.seconds < 0) {
                error = "wait needs a number of seconds, 0 or more";
                return false;
            }
            if (step.seconds > kMaxStepSeconds) {
                error = "wait " + std::string(args[0]) + " is longer than 86400 seconds (one day)";
                return false;
            }
            return true;
        }
        case Kind::Background:
        case Kind::Foreground:
        case Kind::Quit:
            if (!args.empty()) {
                error = std::string(word) + " takes no argument";
                return false;
            }
            return true;
    }
    return true;
}

}  // namespace

const char* ScriptCommandList() {
    return "tap, tap-label, drag, type, key, wait, background, foreground, screenshot, quit";
}

ParsedScript ParseScript(std::string_view text) {
    ParsedScript result;
    int lineNumber = 0;
    size_t start = 0;
    // With <= rather than <, empty text or text ending in a newline gets one last pass over an
    // empty line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(start, end - start);
        // Advanced before the checks below, so that the continue for an empty line still moves on.
        start = end + 1;
        ++lineNumber;
        std::string_view line = Trim(StripComment(raw));
        if (line.empty()) continue;
        // Tested after the comment is cut, so a NUL inside a comment is accepted.
        if (line.find('\0') != std::string_view::npos) {
            result.error = ScriptError{lineNumber, "the line holds a NUL byte"};
            result.steps.clear();
            return result;
        }
        ScriptStep step;
        step.line = lineNumber;
        // Taken from raw, so the stored source still includes the comment.
        step.source = std::string(Trim(raw));
        std::string error;
        if (!ParseLine(line, step, error)) {
            result.error = ScriptError{lineNumber, error};
            result.steps.clear();
            return result;
        }
        result.steps.push_back(std::move(step));
        if (end == text.size()) break;
    }
    return result;
}

}  // namespace headless
