#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

/// Drag points beyond this many reference pixels from the origin are refused.
inline constexpr double kMaxCoordinate = 100000;
/// A wait or a drag may last at most one day of game time.
inline constexpr double kMaxStepSeconds = 86400;

/// One action of a play script.
struct ScriptStep {
    enum class Kind { Tap, TapLabel, Drag, Type, Key, Wait, Background, Foreground, Screenshot, Quit };
    enum class KeyName { Enter, Backspace, Escape };

    Kind kind = Kind::Wait;
    int line = 0;        ///< 1-based line in the script
    std::string source;  ///< the line as written, without surrounding blanks
    /// Tap: object path; TapLabel: label text; Type: text; Screenshot: file.
    std::string text;
    KeyName key = KeyName::Enter;
    /// Drag: from (x1, y1) to (x2, y2), reference pixels (1080 x 1920, origin top-left).
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    /// Drag and Wait: seconds, 0 or more.
    double seconds = 0;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

/// Either every step of a script or the first malformed line.
struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::optional<ScriptError> error;
    bool ok() const { return !error; }
};

/// Parses a play script, one command a line:
///   tap PATH | tap-label TEXT | drag X1 Y1 X2 Y2 SECONDS | type TEXT | key enter|backspace|escape
///   wait SECONDS | background | foreground | screenshot FILE | quit
/// Blank lines are skipped; `#` at the start of a line or after a blank starts a comment. A
/// text argument is the rest of the line, or a "quoted" string (with \" and \\) to keep blanks
/// or a `#`. Pure: reads nothing but `text`.
ParsedScript ParseScript(std::string_view text);

/// The command words, for messages.
const char* ScriptCommandList();

}  // namespace headless
