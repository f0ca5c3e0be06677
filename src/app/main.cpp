#include <cstdio>
#include <string>
#include <vector>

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
