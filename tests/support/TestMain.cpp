#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests read the in-memory sink; stderr would only drown the runner's output.
    engine::Log::SetEchoToStderr(false);
    engine::Assertions::SetFatal(true);
    return RUN_ALL_TESTS();
}
