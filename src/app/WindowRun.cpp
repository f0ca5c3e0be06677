#include "app/WindowRun.h"

#include <cstdio>

#ifdef STYLEDUEL_HAVE_SDL

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "app/Autoplay.h"
#include "app/Boot.h"
#include "app/Screenshot.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlPlatform.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/software/Framebuffer.h"
#include "backends/software/SoftwareRenderer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderFrame.h"

namespace {

using Clock = std::chrono::steady_clock;

// Frames longer than this (a breakpoint, a dragged window) count as this long, so the game
// does not jump ahead.
constexpr double kLongestFrame = 0.1;
constexpr double kFramePeriod = 1.0 / 60.0;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

int RunWindowed(const Options& options) {
    sdl::SdlWindow window;
    std::string error;
    if (!window.Open(options.windowWidth, options.windowHeight, "Style Duel", error)) {
        if (error != "no display") engine::Log::Debug("SDL video: " + error);
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        return 2;
    }
    engine::Log::Debug("window renderer: " + window.rendererName() + (window.vsync() ? " (vsync)" : ""));
    sdl::SdlPlatform platform;
    engine::Application::SetPlatform(&platform);
    int status = 0;
    {
        sdl::SdlAudio audio;
        engine::Audio::SetMixer(&audio);
        engine::Screen::SetSize(window.area().width, window.area().height);
        bool booted = BootGame(options) && LoadFirstScene(options);
        if (booted) {
            software::SoftwareRenderer renderer;
            software::Framebuffer frame;
            engine::DrawList list;
            bool screenshotTaken = options.screenshot.empty();
            auto shoot = [&] {
                screenshotTaken = true;
                std::string why;
                if (WriteScreenshot(options.screenshot, renderer, why)) {
                    std::printf("screenshot %s at %.3f s\n", options.screenshot.c_str(), engine::Time::unscaledTime());
                } else {
                    std::fprintf(stderr, "styleduel: %s\n", why.c_str());
                    status = 1;
                }
            };
            std::optional<Autoplay> autoplayer;
            if (options.autoplay) autoplayer.emplace(*options.autoplay, options.seed.value_or(0));
            std::vector<int> systems;
            systems.push_back(engine::Runtime::AddSystem(engine::FramePhase::Poll, [&] {
                engine::Input::BeginFrame();
                window.PollEvents();
                engine::Screen::SetSize(window.area().width, window.area().height);
            }, -100));
            if (autoplayer) systems.push_back(engine::Runtime::AddSystem(engine::FramePhase::Poll, [&] { autoplayer->Poll(); }));
            systems.push_back(engine::Runtime::AddSystem(engine::FramePhase::Render, [&] {
                if (options.screenshotAt && !screenshotTaken && engine::Time::unscaledTime() + 1e-6 >= *options.screenshotAt)
                    shoot();
                if (window.minimized()) return;
                engine::RenderFrame(list);  // at the screen size, which is the window's area
                renderer.Render(list, frame);
                window.Present(frame);
            }, 100));

            const Clock::time_point start = Clock::now();
            Clock::time_point last = start;
            float dt = static_cast<float>(kFramePeriod);
            while (!window.closeRequested() && !engine::Application::quitRequested() && !(autoplayer && autoplayer->done())) {
                if (options.quitAfter && SecondsSince(start) >= *options.quitAfter) break;
                if (autoplayer) {
                    engine::Runtime::Frame(options.dt);
                    continue;
                }
                const Clock::time_point frameStart = Clock::now();
                engine::Runtime::Frame(dt);
                // Without vsync (or when presenting does not wait) hold to about 60 frames a second.
                double spent = SecondsSince(frameStart);
                if (spent < kFramePeriod * 0.95) SDL_Delay(static_cast<Uint32>((kFramePeriod - spent) * 1000));
                const Clock::time_point now = Clock::now();
                dt = static_cast<float>(std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, kLongestFrame));
                last = now;
            }
            for (int id : systems) engine::Runtime::RemoveSystem(id);
            if (autoplayer && (!autoplayer->done() || autoplayer->failed())) status = 1;
            if (!screenshotTaken) shoot();
            if (options.dumpTree) std::fputs(engine::DumpTree().c_str(), stdout);
        } else {
            status = 1;
        }
        ShutdownGame();
        engine::Audio::SetMixer(nullptr);
    }
    engine::Application::SetPlatform(nullptr);
    return status;
}

#else

int RunWindowed(const Options&) {
    std::fprintf(stderr, "%s\n", kNoDisplayMessage);
    return 2;
}

#endif
