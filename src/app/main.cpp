#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/Boot.h"
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/WheelSimulation.h"
#include "app/WindowRun.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

int PrintPrefs(const Options& options) {
    if (!BootGame(options)) return 1;
    for (const engine::PrefEntry& e : engine::PreferenceStore::Current().All()) {
        if (e.kind == engine::PrefKind::Int) std::printf("%s=%d\n", e.key.c_str(), e.intValue);
        else std::printf("%s=%s\n", e.key.c_str(), e.textValue.c_str());
    }
    ShutdownGame();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Blocks of a megabyte or more (pictures, frames, scene files) come from the system and go
    // back when freed. Left alone, glibc raises this bound as such blocks are freed and serves
    // later ones from a heap that keeps every hole they leave.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    Options options;
    std::string error;
    if (!ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "styleduel: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (options.printPrefs) return PrintPrefs(options);
    if (options.simulateWheel) return RunWheelSimulation(options);
    if (options.headless) return RunHeadless(options);
    return RunWindowed(options);
}
