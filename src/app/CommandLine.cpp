/*
 * Turns the program's arguments into an Options and prints the help, both from one table of flags,
 * so a new entry is parsed and documented at once. The parser splits each argument into name and
 * value, finds the entry and hands the value to its function, which checks it and stores it. Rules
 * that involve two flags wait until every argument is read, because flags may come in any order.
 * The first problem ends parsing with a message, and whatever earlier flags stored stays in the
 * Options.
 */
#include <charconv>
#include <cmath>
#include <functional>
#include <sstream>

#include "app/Options.h"

namespace {

// One row of the table. A null valueName makes the parser refuse a value; otherwise it insists on
// one.
struct Flag {
    const char* name;
    const char* valueName;  // null for a switch
    const char* help;
    // Returns true once the value is stored; on a bad value it fills `error` and returns false.
    // The entries do the latter in one expression, `e = "...", false`, where the comma operator
    // yields the false. Switches return the result of their own assignment, which is true.
    std::function<bool(Options&, const std::string& value, std::string& error)> apply;
};

// Accepts the text only if strtod consumed all of it, so "1.5s" fails at the "s". errno is cleared
// first because strtod sets it on a range error but never resets it, and an old ERANGE would
// reject a good number. The isfinite test is needed because strtod also reads "inf" and "nan"; a
// NaN would slip through the callers' range checks, as every comparison with it is false.
bool ParseDouble(const std::string& text, double& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && errno == 0 && std::isfinite(out);
}

// Stricter than ParseDouble: from_chars skips no leading space and takes no plus sign, and a
// number too large for T is an error instead of wrapping. For an unsigned T a minus sign fails
// too. The ptr test rejects leftovers, as in "12x" or "1e3".
template <class T>
bool ParseInteger(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// Bounds of a run's game time: a shorter step or a longer run would not end in reasonable time.
constexpr double kShortestStep = 1e-4;
constexpr double kOneDay = 86400;

// Built on the first call and kept for the rest of the run, so the Flag pointer the parser holds
// stays valid. HelpText prints the entries in the order they stand here.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--headless", nullptr, "run without a window, with a fixed time step",
         [](Options& o, const std::string&, std::string&) { return o.headless = true; }},
        {"--dt", "SECONDS", "headless time step, 0.0001 to 1 (default 0.0166667, one sixtieth)",
         [](Options& o, const std::string& v, std::string& e) {
             double d;
             if (!ParseDouble(v, d) || d < kShortestStep || d > 1)
                 return e = "--dt " + v + ": needs a number of seconds from 0.0001 to 1", false;
             o.dt = static_cast<float>(d);
             return true;
         }},
        {"--seconds", "S", "run S seconds of game time (at most 86400), then exit",
         [](Options& o, const std::string& v, std::string& e) {
             double d;
             if (!ParseDouble(v, d) || d < 0 || d > kOneDay)
                 return e = "--seconds " + v + ": needs a number of seconds from 0 to 86400 (one day)", false;
             o.seconds = d;
             return true;
         }},
        {"--frames", "N", "run N frames (at most one day of game time), then exit",
         [](Options& o, const std::string& v, std::string& e) {
             int64_t n;
             // The step may not be known yet, so this is just the widest bound: 86400 / 0.0001 =
             // 864000000 frames. ParseCommandLine checks the count against the actual step at the
             // end.
             if (!ParseInteger(v, n) || n < 0 || n > kOneDay / kShortestStep)
                 return e = "--frames " + v + ": needs a whole number of frames, 0 or more, within one day", false;
             o.frames = n;
             return true;
         }},
        {"--scene", "NAME", "start in scene NAME instead of the splash scene",
         [](Options& o, const std::string& v, std::string& e) {
             // Slashes, backslashes and dots are refused so that the value stays a bare scene name
             // and cannot be a path. An empty name is refused because LoadFirstScene takes an
             // empty scene to mean the splash scene.
             if (v.empty() || v.find_first_of("/\\.") != std::string::npos)
                 return e = "--scene needs a scene name", false;
             o.scene = v;
             return true;
         }},
        {"--seed", "N", "seed the random source (default: from the clock)",
         [](Options& o, const std::string& v, std::string& e) {
             uint64_t n;
             // The whole unsigned 64-bit range is allowed. Zero is a real seed: BootGame falls
             // back to the clock when no seed is stored, not when it is 0.
             if (!ParseInteger(v, n)) return e = "--seed needs a whole number, 0 or more", false;
             o.seed = n;
             return true;
         }},
        {"--data-dir", "DIR", "keep the player's data in DIR (default $XDG_DATA_HOME/styleduel)",
         [](Options& o, const std::string& v, std::string& e) {
             // Empty is an error here because DataDirectory reads an empty dataDir as the default
             // folder, so the mistake would go unnoticed.
             if (v.empty()) return e = "--data-dir needs a directory", false;
             o.dataDir = v;
             return true;
         }},
        {"--content", "DIR", "read scenes, templates and assets from DIR",
         [](Options& o, const std::string& v, std::string& e) {
             if (v.empty()) return e = "--content needs a directory", false;
             o.contentRoot = v;
             return true;
         }},
        {"--resources", "DIR", "read pictures and sounds from DIR",
         [](Options& o, const std::string& v, std::string& e) {
             if (v.empty()) return e = "--resources needs a directory", false;
             o.resourceRoot = v;
             return true;
         }},
        {"--dump-tree", nullptr, "print the loaded scene tree when the run ends",
         [](Options& o, const std::string&, std::string&) { return o.dumpTree = true; }},
        {"--screenshot", "FILE", "write a PNG of the frame at 1080x1920 to FILE (at the end, or --at)",
         [](Options& o, const std::string& v, std::string& e) {
             if (v.empty()) return e = "--screenshot needs a file name", false;
             o.screenshot = v;
             return true;
         }},
        {"--at", "SECONDS", "take the --screenshot once the run reaches SECONDS",
         [](Options& o, const std::string& v, std::string& e) {
             double d;
             if (!ParseDouble(v, d) || d < 0 || d > kOneDay)
                 return e = "--at " + v + ": needs a number of seconds from 0 to 86400 (one day)", false;
             o.screenshotAt = d;
             return true;
         }},
        {"--script", "FILE", "play the actions in FILE headless, then exit (implies --headless)",
         [](Options& o, const std::string& v, std::string& e) {
             if (v.empty()) return e = "--script needs a file name", false;
             o.script = v;
             o.headless = true;
             return true;
         }},
        {"--autoplay", "N", "play N rounds headless with a simple built-in player, then exit (implies --headless)",
         [](Options& o, const std::string& v, std::string& e) {
             int n;
             if (!ParseInteger(v, n) || n < 1 || n > 10000)
                 return e = "--autoplay needs a number of rounds from 1 to 10000", false;
             o.autoplay = n;
             o.headless = true;
             return true;
         }},
        {"--autoplay-window", "N",
         "play N rounds in the window with the built-in player, each frame one --dt step drawn and shown at once, "
         "then exit (to measure the window)",
         [](Options& o, const std::string& v, std::string& e) {
             int n;
             if (!ParseInteger(v, n) || n < 1 || n > 10000)
                 return e = "--autoplay-window needs a number of rounds from 1 to 10000", false;
             // Shares the round count with --autoplay but leaves headless alone, which is what
             // keeps the window.
             o.autoplay = n;
             return true;
         }},
        {"--window", "WxH", "open the window at W x H screen pixels (default 540x960)",
         [](Options& o, const std::string& v, std::string& e) {
             size_t x = v.find_first_of("xX");
             int w = 0, h = 0;
             // For "540x960" the x is at 3, giving "540" and "960". A missing side leaves an empty
             // string and a second x leaves "960x2"; ParseInteger refuses both.
             if (x == std::string::npos || !ParseInteger(v.substr(0, x), w) || !ParseInteger(v.substr(x + 1), h) ||
                 w < 90 || h < 160 || w > 16384 || h > 16384)
                 return e = "--window needs a size like 540x960 (at least 90x160)", false;
             o.windowWidth = w;
             o.windowHeight = h;
             return true;
         }},
        {"--render-threads", "N",
         "draw frames in bands on N threads (default: the cores less one, at most 8; 1: one thread)",
         [](Options& o, const std::string& v, std::string& e) {
             int n;
             if (!ParseInteger(v, n) || n < 1 || n > 64)
                 return e = "--render-threads needs a number of threads from 1 to 64", false;
             o.renderThreads = n;
             return true;
         }},
        {"--quit-after", "SECONDS", "close the window after SECONDS of real time",
         [](Options& o, const std::string& v, std::string& e) {
             double d;
             // No upper limit, unlike --seconds, since this counts real time and not game time.
             if (!ParseDouble(v, d) || d < 0) return e = "--quit-after needs a number of seconds, 0 or more", false;
             o.quitAfter = d;
             return true;
         }},
        {"--print-prefs", nullptr, "print every stored key=value and exit",
         [](Options& o, const std::string&, std::string&) { return o.printPrefs = true; }},
        {"--ads", "FILE", "make the ad stand-ins fill, fail and wait as FILE (JSON) says",
         [](Options& o, const std::string& v, std::string& e) {
             if (v.empty()) return e = "--ads needs a file", false;
             o.adsFile = v;
             return true;
         }},
        {"--remote-config", "SOURCE", "fetch remote settings from SOURCE, an http(s) URL or a file",
         [](Options& o, const std::string& v, std::string& e) {
             if (v.empty()) return e = "--remote-config needs a URL or a file path", false;
             o.remoteConfig = v;
             return true;
         }},
        {"--simulate-wheel", "N", "pick the reward wheel's prize N times, print how often each kind won, exit",
         [](Options& o, const std::string& v, std::string& e) {
             int n;
             // Every pick is kept for the report, so the count stays within what fits in memory.
             if (!ParseInteger(v, n) || n < 0 || n > 1000000)
                 return e = "--simulate-wheel needs a whole number from 0 to 1000000", false;
             o.simulateWheel = n;
             return true;
         }},
        {"--offline", nullptr, "headless: report the network as unreachable",
         [](Options& o, const std::string&, std::string&) { return o.offline = true; }},
        {"--verbose", nullptr, "also print debug log lines",
         [](Options& o, const std::string&, std::string&) { return o.verbose = true; }},
        {"--help", nullptr, "show this help",
         [](Options& o, const std::string&, std::string&) { return o.help = true; }},
    };
    return flags;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool inlineValue = false;
        // Splits at the first equals sign, so "--data-dir=a=b" gives the value "a=b". An argument
        // without the leading dashes is left whole and ends up as an unknown option.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const Flag* flag = nullptr;
        // Names must match in full; abbreviations are not recognised.
        for (const Flag& f : Flags())
            if (arg == f.name) flag = &f;
        if (!flag) {
            error = "unknown option " + args[i] + " (see --help)";
            return false;
        }
        // The next argument is taken as the value whatever it looks like, so "--seconds -5"
        // reaches the range check and gets its message. An inline "--scene=" counts as a value
        // given, and the entry itself rejects the empty text.
        if (flag->valueName && !inlineValue) {
            if (i + 1 >= args.size()) {
                error = std::string(flag->name) + " needs a value: " + flag->name + " " + flag->valueName;
                return false;
            }
            value = args[++i];
        } else if (!flag->valueName && inlineValue) {
            error = std::string(flag->name) + " takes no value";
            return false;
        }
        // A flag given twice is applied twice, so the later value wins.
        if (!flag->apply(out, value, error)) return false;
    }
    // Done after the loop because --dt may follow --frames. With --dt 0.5, 172800 frames make
    // exactly 86400 seconds and pass, while 172801 make 86400.5 and fail. The small factor leaves
    // room for rounding in the product.
    if (out.frames && static_cast<double>(*out.frames) * out.dt > kOneDay * (1 + 1e-9)) {
        error = "--frames " + std::to_string(*out.frames) + ": at --dt " + std::to_string(out.dt) +
                " that is more than 86400 seconds (one day) of game time";
        return false;
    }
    // Also waits for the end, so --at may come before --screenshot.
    if (out.screenshotAt && out.screenshot.empty()) {
        error = "--at needs --screenshot FILE";
        return false;
    }
    return true;
}

std::string HelpText() {
    std::ostringstream out;
    out << "Usage: styleduel [options]\n\nStyle Duel, a dress-up battle game. Without options it opens the game "
           "window.\n\n";
    for (const Flag& f : Flags()) {
        // Help texts start at column 26: "  --dt SECONDS" is 14 characters and gets 12 spaces. An
        // entry of 26 or more gets a single space, since the unsigned subtraction would otherwise
        // wrap to a huge count.
        std::string left = std::string("  ") + f.name + (f.valueName ? std::string(" ") + f.valueName : "");
        out << left << std::string(left.size() < 26 ? 26 - left.size() : 1, ' ') << f.help << "\n";
    }
    return out.str();
}
