#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// What the command line asked for.
struct Options {
    bool headless = false;
    float dt = 1.0f / 60.0f;
    std::optional<double> seconds;
    std::optional<int64_t> frames;
    std::string scene;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string contentRoot;
    std::string resourceRoot;
    bool dumpTree = false;
    bool printPrefs = false;
    bool verbose = false;
    bool help = false;
    /// Where remote settings are fetched from: an http(s) URL or a file path ("" for none).
    std::string remoteConfig;
    /// How the ad stand-ins fill, and how fast (a JSON file; "" for the defaults).
    std::string adsFile;
    /// A PNG of the frame at the reference size, at `screenshotAt` seconds or at the end.
    std::string screenshot;
    std::optional<double> screenshotAt;
    /// A play script to run headless (implies --headless).
    std::string script;
    /// Plays this many rounds with the built-in player, then exits: headless (--autoplay), or
    /// in the window with a fixed step and no waiting between frames (--autoplay-window).
    std::optional<int> autoplay;
    /// The desktop window's size in screen pixels.
    int windowWidth = 540, windowHeight = 960;
    /// Threads the software renderer draws bands on (--render-threads; the default suits the machine).
    std::optional<int> renderThreads;
    /// Closes the desktop window after this many seconds of real time.
    std::optional<double> quitAfter;
    /// Runs the wheel's diagnostic pick this many times, prints its report and exits.
    std::optional<int> simulateWheel;
    /// The headless platform reports the network as unreachable.
    bool offline = false;
};

/// Parses argv into `out`. On a bad flag or value returns false and sets `error` to a message
/// for the user.
bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);
/// The --help text: every flag with what it does.
std::string HelpText();
