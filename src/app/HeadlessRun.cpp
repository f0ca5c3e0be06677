/*
 * Plays the game with no window at a fixed time step: for a limited time, through a script, or
 * with the built-in player. The script is parsed before the game boots, so a bad one ends with
 * status 2 and nothing to shut down. During the run the script player, the automatic player and
 * the timed screenshot hook into the driver's frames as runtime systems. Afterwards the driver
 * goes first, then the systems; the game is shut down once the results, a late screenshot and the
 * tree dump no longer need it.
 */
#include "app/HeadlessRun.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/Autoplay.h"
#include "app/Boot.h"
#include "app/FrameDriver.h"
#include "app/Screenshot.h"
#include "app/ScriptPlayer.h"
#include "backends/headless/HeadlessPlatform.h"
#include "backends/headless/Script.h"
#include "backends/software/RenderPool.h"
#include "backends/software/SoftwareRenderer.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

namespace {

/// The headless front end: input comes from the script or the built-in player (their own
/// poll steps), nothing is shown and nothing waits.
class HeadlessFrontEnd : public FrontEnd {
public:
    void PollInput() override {}
    // Keeps the driver from presenting. Screenshots do not pass through here: they build their own
    // draw list and call the renderer themselves.
    bool WantsFrame() const override { return false; }
    void Present(const software::Framebuffer&, const std::vector<software::PixelBox>&) override {}
    bool ShouldClose() const override { return false; }
    void Wait(double) override {}
};

// Without a limit a plain headless run would never end; five seconds shows the first screens.
constexpr double kDefaultSeconds = 5.0;

/// Reads and parses the script before anything runs; prints the problem and returns false.
bool LoadScript(const std::string& file, std::vector<headless::ScriptStep>& steps) {
    std::string text, error;
    if (!engine::ReadBoundedFile(file, engine::kMaxSettingsFileBytes, text, error)) {
        std::fprintf(stderr, "styleduel: cannot read the script %s\n", error.c_str());
        return false;
    }
    headless::ParsedScript parsed = headless::ParseScript(text);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), parsed.error->line, parsed.error->message.c_str());
        return false;
    }
    // The caller's steps stay untouched unless the whole script parsed.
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
    // At the reference size a script's x maps one to one to the screen, and y is merely flipped.
    engine::Screen::SetSize(kReferenceWidth, kReferenceHeight);
    if (!BootGame(options)) return 1;
    if (!LoadFirstScene(options)) {
        ShutdownGame();
        engine::Application::SetPlatform(nullptr);
        return 1;
    }

    software::SoftwareRenderer renderer;
    renderer.SetThreads(options.renderThreads.value_or(software::RenderPool::DefaultThreads()));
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
    double defaultSeconds = !options.script.empty() || options.autoplay
                                ? 1e300
                                : std::max(kDefaultSeconds, options.screenshotAt.value_or(0));
    // An explicit duration wins. With just a frame count the time limit moves out of reach, so a
    // count of 10 is not cut short by the default. With neither, a plain run that wants a
    // screenshot at 8 s gets max(5, 8) = 8 seconds.
    double seconds = options.seconds.value_or(options.frames ? 1e300 : defaultSeconds);
    int64_t frames = options.frames.value_or(INT64_MAX);

    std::optional<ScriptPlayer> player;
    if (!options.script.empty()) player.emplace(options.script, std::move(steps), shoot);
    std::optional<Autoplay> autoplayer;
    if (options.autoplay) autoplayer.emplace(*options.autoplay, options.seed.value_or(0));
    // Starts as true when no file was asked for, which turns off both the timed shot and the one
    // after the run.
    bool screenshotTaken = options.screenshot.empty();
    HeadlessFrontEnd frontEnd;
    // Held in an optional so that it can be destroyed at a chosen point, before the game shuts
    // down.
    std::optional<FrameDriver> driver(std::in_place, frontEnd, renderer, FrameDriver::Pacing{options.dt});
    std::vector<int> systems;
    if (player) {
        systems.push_back(engine::Runtime::AddSystem(engine::FramePhase::Poll, [&] { player->Poll(); }));
        systems.push_back(engine::Runtime::AddSystem(
            engine::FramePhase::Render, [&] { player->Render(); }, 100));
    }
    if (autoplayer)
        systems.push_back(engine::Runtime::AddSystem(engine::FramePhase::Poll, [&] { autoplayer->Poll(); }));
    if (options.screenshotAt) {
        systems.push_back(engine::Runtime::AddSystem(
            engine::FramePhase::Render,
            [&] {
                if (!screenshotTaken && engine::Time::unscaledTime() + 1e-6 >= *options.screenshotAt) {
                    // Set before the attempt, so a failed write is reported once and not retried
                    // on the next frame.
                    screenshotTaken = true;
                    shootForOptions();
                }
            },
            100));
    }

    driver->Run([&] {
        // The small slack absorbs rounding in the summed clock: with a limit of 5, a time of
        // 4.9999999995 already ends the run instead of adding a frame. A failed script also counts
        // as done and stops here.
        return driver->frames() < frames && engine::Time::unscaledTime() + 1e-9 < seconds &&
               !(player && player->done()) && !(autoplayer && autoplayer->done());
    });
    driver.reset();
    // The callbacks hold references to locals of this function, so they must be gone before it
    // returns.
    for (int id : systems) engine::Runtime::RemoveSystem(id);

    if (player && player->failed()) status = 1;
    if (autoplayer && !autoplayer->done()) {
        std::fprintf(stderr, "autoplay: the run reached its limit after %d of %d rounds\n", autoplayer->roundsPlayed(),
                     *options.autoplay);
        status = 1;
    }
    if (autoplayer && autoplayer->failed()) status = 1;
    // A script cut off by the limit fails the run, but a requested quit excuses the steps that
    // remain. current() is not null here because the player is not done.
    if (player && !player->done() && !engine::Application::quitRequested()) {
        const headless::ScriptStep* step = player->current();
        std::fprintf(stderr, "%s:%d: %s: the run reached its limit before this step finished\n", options.script.c_str(),
                     step->line, step->source.c_str());
        status = 1;
    }
    // Covers a screenshot with no time given as well as a run that ended too early for its time.
    // It needs the game still loaded, so it comes before the shutdown.
    if (!screenshotTaken) {
        if (options.screenshotAt)
            std::fprintf(stderr, "styleduel: the run ended before --at %g; the screenshot shows its end\n",
                         *options.screenshotAt);
        shootForOptions();
    }
    if (options.dumpTree) std::fputs(engine::DumpTree().c_str(), stdout);
    ShutdownGame();
    // The platform is a local object, so the engine must let go of it before the return.
    engine::Application::SetPlatform(nullptr);
    return status;
}
