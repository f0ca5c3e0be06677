#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#ifdef STYLEDUEL_TESTS_LINK_GAME
#include "game/shell/GameTypes.h"
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests read the in-memory sink; stderr would only drown the runner's output.
    engine::Log::SetEchoToStderr(false);
    engine::Assertions::SetFatal(true);
#ifdef STYLEDUEL_TESTS_LINK_GAME
    RegisterGameTypes();
#else
    engine::RegisterEngineTypes();
#endif
    return RUN_ALL_TESTS();
}
