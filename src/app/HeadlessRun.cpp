#include "app/HeadlessRun.h"

#include <cstdio>

#include "app/Boot.h"
#include "backends/headless/HeadlessPlatform.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

namespace {
// Without a limit a plain headless run would never end; five seconds shows the first screens.
constexpr double kDefaultSeconds = 5.0;
}  // namespace

int RunHeadless(const Options& options) {
    headless::HeadlessPlatform platform;
    engine::Application::SetPlatform(&platform);
    engine::Screen::SetSize(1080, 1920);
    if (!BootGame(options)) return 1;
    if (!LoadFirstScene(options)) {
        ShutdownGame();
        engine::Application::SetPlatform(nullptr);
        return 1;
    }
    double seconds = options.seconds.value_or(options.frames ? 1e300 : kDefaultSeconds);
    int64_t frames = options.frames.value_or(INT64_MAX);
    int inputSystem = engine::Runtime::AddSystem(engine::FramePhase::Poll, [] { engine::Input::BeginFrame(); }, -100);
    int64_t ran = 0;
    while (ran < frames && engine::Time::unscaledTime() + 1e-9 < seconds && !engine::Application::quitRequested()) {
        engine::Runtime::Frame(options.dt);
        ++ran;
    }
    engine::Runtime::RemoveSystem(inputSystem);
    if (options.dumpTree) std::fputs(engine::DumpTree().c_str(), stdout);
    ShutdownGame();
    engine::Application::SetPlatform(nullptr);
    return 0;
}
