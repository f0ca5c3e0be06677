// The command line: arguments from the shell, a launcher or a CI script. The bytes are split
// into arguments at NUL bytes (as the kernel hands them to main). A parse either fills the
// options within their documented ranges or gives the user a message.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/Options.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes = fuzz::AsText(data, size);
    std::vector<std::string> args;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\0', start);
        if (end == std::string_view::npos) end = bytes.size();
        args.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
    }

    Options options;
    std::string error;
    if (!ParseCommandLine(args, options, error)) {
        fuzz::Require(!error.empty(), "a refused command line has a message");
        return 0;
    }
    fuzz::Require(options.dt >= 1e-4f && options.dt <= 1, "the time step is from 0.0001 to 1");
    fuzz::Require(!options.seconds || (*options.seconds >= 0 && *options.seconds <= 86400), "--seconds is 0 to one day");
    fuzz::Require(!options.frames || (*options.frames >= 0 && *options.frames * double(options.dt) <= 86400 * (1 + 1e-9)),
                  "--frames is 0 or more, within one day");
    fuzz::Require(!options.screenshotAt || !options.screenshot.empty(), "--at comes with --screenshot");
    fuzz::Require(options.script.empty() || options.headless, "--script runs headless");
    fuzz::Require(options.windowWidth >= 90 && options.windowHeight >= 160 && options.windowWidth <= 16384 &&
                      options.windowHeight <= 16384,
                  "the window size is within its bounds");
    fuzz::Require(options.scene.find_first_of("/\\.") == std::string::npos, "a scene is a plain name");
    return 0;
}
