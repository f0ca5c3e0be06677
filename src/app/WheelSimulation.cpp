/*
 * Boots the game without running any frames, builds the wheel panel from its template and prints
 * the report of its simulated picks.
 */
#include "app/WheelSimulation.h"

#include <cstdio>

#include "app/Boot.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneLoader.h"
#include "game/progression/WheelManager.h"

int RunWheelSimulation(const Options& options) {
    if (!BootGame(options)) return 1;
    engine::GameObject* panel = engine::SceneLoader::Instantiate(kWheelTemplate);
    // A template that cannot be built and one without the component end in the same error.
    WheelManager* wheel = panel ? panel->GetComponentInChildren<WheelManager>(true) : nullptr;
    if (!wheel) {
        std::fprintf(stderr, "styleduel: the %s template has no WheelManager\n", kWheelTemplate);
        // From here on the game has booted, so both exits shut it down.
        ShutdownGame();
        return 1;
    }
    wheel->SimulateTheWheel(options.simulateWheel.value_or(0));
    std::fputs(wheel->lastSimulationReport().c_str(), stdout);
    ShutdownGame();
    return 0;
}
