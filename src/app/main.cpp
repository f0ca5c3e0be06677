#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/Boot.h"
#include "app/HeadlessRun.h"
#include "app/Options.h"
#include "app/PageRun.h"
#include "app/WheelSimulation.h"
#include "app/WindowRun.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

// Reads without claiming the data folder, so it works beside a running game; fails when the
// values could not be read from the file, so a check built on it can fail.
int PrintPrefs(const Options& options) {
    if (!BootGame(options)) return 1;
    const engine::PreferenceStore& store = engine::PreferenceStore::Current();
    if (!store.IsPersistent()) {
        std::fprintf(stderr, "styleduel: the preference store in %s could not be opened as a file (see above)\n",
                     DataDirectory(options).string().c_str());
        ShutdownGame();
        return 1;
    }
    for (const engine::PrefEntry& e : engine::PreferenceStore::Current().All()) {
        if (e.kind == engine::PrefKind::Int)
            std::printf("%s=%d\n", e.key.c_str(), e.intValue);
        else
            std::printf("%s=%s\n", e.key.c_str(), e.textValue.c_str());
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
    // The render threads allocate little (picture copies they keep, scratch rows); an arena
    // each would hold on to several megabytes per thread.
    mallopt(M_ARENA_MAX, 1);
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
#ifdef __EMSCRIPTEN__
    if (options.printPrefs) return ReportToPage(PrintPrefs(options));
#else
    if (options.printPrefs) return PrintPrefs(options);
#endif
    // One game per data folder: a second one would overwrite the first one's progress.
    if (!ClaimDataFolder(options)) return 3;
    if (options.simulateWheel) return RunWheelSimulation(options);
#ifdef __EMSCRIPTEN__
    return RunInPage(options);
#else
    if (options.headless) return RunHeadless(options);
    return RunWindowed(options);
#endif
}
