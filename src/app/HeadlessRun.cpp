#include "app/HeadlessRun.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/Autoplay.h"
#include "app/Boot.h"
#include "app/Screenshot.h"
#include "app/ScriptPlayer.h"
#include "backends/headless/HeadlessPlatform.h"
#include "backends/headless/Script.h"
#include "backends/software/SoftwareRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

namespace {
// Without a limit a plain headless run would never end; five seconds shows the first screens.
constexpr double kDefaultSeconds = 5.0;

/// Reads and parses the script before anything runs; prints the problem and returns false.
bool LoadScript(const std::string& file, std::vector<headless::ScriptStep>& steps) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "styleduel: cannot read the script %s\n", file.c_str());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    headless::ParsedScript parsed = headless::ParseScript(text.str());
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), parsed.error->line, parsed.error->message.c_str());
        return false;
    }
    steps = std::move(parsed.steps);
    return true;
}

}  // namespace

int RunHeadless(const Options& options) {
    std::vector<headless::ScriptStep> steps;
    if (!options.script.empty() && options.autoplay) {
        std::fprintf(stderr, "styleduel: --autoplay and --script cannot be combined\n");
        return 2;
    }
    if (!options.script.empty() && !LoadScript(options.script, steps)) return 2;

    headless::HeadlessPlatform platform;
    platform.SetOffline(options.offline);
    engine::Application::SetPlatform(&platform);
    engine::Screen::SetSize(kReferenceWidth, kReferenceHeight);
    if (!BootGame(options)) return 1;
    if (!LoadFirstScene(options)) {
        ShutdownGame();
        engine::Application::SetPlatform(nullptr);
        return 1;
    }

    software::SoftwareRenderer renderer;
    int status = 0;
    auto shoot = [&](const std::string& file, std::string& error) { return WriteScreenshot(file, renderer, error); };
    auto shootForOptions = [&] {
        std::string error;
        if (shoot(options.screenshot, error)) {
            std::printf("screenshot %s at %.3f s\n", options.screenshot.c_str(), engine::Time::unscaledTime());
        } else {
            std::fprintf(stderr, "styleduel: %s\n", error.c_str());
            status = 1;
        }
    };

    // A script runs to its end; otherwise the run lasts long enough for a late screenshot.
    double defaultSeconds = !options.script.empty() || options.autoplay ? 1e300 : std::max(kDefaultSeconds, options.screenshotAt.value_or(0));
    double seconds = options.seconds.value_or(options.frames ? 1e300 : defaultSeconds);
    int64_t frames = options.frames.value_or(INT64_MAX);

    std::optional<ScriptPlayer> player;
    if (!options.script.empty()) player.emplace(options.script, std::move(steps), shoot);
    std::optional<Autoplay> autoplayer;
    if (options.autoplay) autoplayer.emplace(*options.autoplay, options.seed.value_or(0));
    bool screenshotTaken = options.screenshot.empty();
    std::vector<int> systems;
    systems.push_back(engine::Runtime::AddSystem(engine::FramePhase::Poll, [] { engine::Input::BeginFrame(); }, -100));
    if (player) {
        systems.push_back(engine::Runtime::AddSystem(engine::FramePhase::Poll, [&] { player->Poll(); }));
        systems.push_back(engine::Runtime::AddSystem(engine::FramePhase::Render, [&] { player->Render(); }, 100));
    }
    if (autoplayer) systems.push_back(engine::Runtime::AddSystem(engine::FramePhase::Poll, [&] { autoplayer->Poll(); }));
    if (options.screenshotAt) {
        systems.push_back(engine::Runtime::AddSystem(engine::FramePhase::Render, [&] {
            if (!screenshotTaken && engine::Time::unscaledTime() + 1e-6 >= *options.screenshotAt) {
                screenshotTaken = true;
                shootForOptions();
            }
        }, 100));
    }

    int64_t ran = 0;
    while (ran < frames && engine::Time::unscaledTime() + 1e-9 < seconds && !engine::Application::quitRequested() &&
           !(player && player->done()) && !(autoplayer && autoplayer->done())) {
        engine::Runtime::Frame(options.dt);
        ++ran;
    }
    for (int id : systems) engine::Runtime::RemoveSystem(id);

    if (player && player->failed()) status = 1;
    if (autoplayer && !autoplayer->done()) {
        std::fprintf(stderr, "autoplay: the run reached its limit after %d of %d rounds\n", autoplayer->roundsPlayed(),
                     *options.autoplay);
        status = 1;
    }
    if (autoplayer && autoplayer->failed()) status = 1;
    if (player && !player->done() && !engine::Application::quitRequested()) {
        const headless::ScriptStep* step = player->current();
        std::fprintf(stderr, "%s:%d: %s: the run reached its limit before this step finished\n", options.script.c_str(),
                     step->line, step->source.c_str());
        status = 1;
    }
    if (!screenshotTaken) {
        if (options.screenshotAt)
            std::fprintf(stderr, "styleduel: the run ended before --at %g; the screenshot shows its end\n", *options.screenshotAt);
        shootForOptions();
    }
    if (options.dumpTree) std::fputs(engine::DumpTree().c_str(), stdout);
    ShutdownGame();
    engine::Application::SetPlatform(nullptr);
    return status;
}
