#include "app/WindowRun.h"

#include <cstdio>

#ifdef STYLEDUEL_HAVE_SDL

#include <chrono>
#include <optional>
#include <vector>

#include "app/Autoplay.h"
#include "app/Boot.h"
#include "app/FrameDriver.h"
#include "app/Screenshot.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlPlatform.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/software/Framebuffer.h"
#include "backends/software/RenderPool.h"
#include "backends/software/SoftwareRenderer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderFrame.h"

namespace {

/// The desktop window as the frame driver's front end.
class WindowFrontEnd : public FrontEnd {
public:
    explicit WindowFrontEnd(sdl::SdlWindow& window) : window_(window) {}
    void PollInput() override {
        window_.PollEvents();
        engine::Screen::SetSize(window_.area().width, window_.area().height);
    }
    bool WantsFrame() const override { return !window_.minimized(); }
    void Present(const software::Framebuffer& frame, const std::vector<software::PixelBox>& changed) override {
        window_.Present(frame, changed);
    }
    bool ShouldClose() const override { return window_.closeRequested(); }
    void Wait(double seconds) override { window_.Wait(seconds); }

private:
    sdl::SdlWindow& window_;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Draws the first frame's pictures into the renderer's caches before there is a window, so
/// the window's first frame does not wait for them to decode.
void DecodeFirstFrame(software::SoftwareRenderer& renderer) {
    engine::DrawList list;
    engine::RenderFrame(list);
    software::Framebuffer scratch;
    renderer.Render(list, scratch);
}

}  // namespace

int RunWindowed(const Options& options) {
    if (!sdl::SdlWindow::DisplayAvailable()) {
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        return 2;
    }
    sdl::SdlWindow window;  // opened once the game has booted; outlives the audio
    sdl::SdlPlatform platform;
    engine::Application::SetPlatform(&platform);
    int status = 0;
    {
        sdl::SdlAudio audio;
        engine::Audio::SetMixer(&audio);
        // SDL video starts on a thread of its own while the game boots and lays its first scene
        // out at the size the window is about to have, and decodes its pictures; then the
        // window opens and shows that frame.
        window.StartVideo();
        const sdl::Letterbox expected = sdl::Letterbox::Fit(options.windowWidth, options.windowHeight);
        engine::Screen::SetSize(expected.width, expected.height);
        bool booted = BootGame(options) && LoadFirstScene(options);
        software::SoftwareRenderer renderer;
        renderer.SetThreads(options.renderThreads.value_or(software::RenderPool::DefaultThreads()));
        if (booted) DecodeFirstFrame(renderer);
        std::string error;
        if (booted && !window.Open(options.windowWidth, options.windowHeight, "Style Duel", error)) {
            engine::Log::Debug("SDL video: " + error);
            std::fprintf(stderr, "%s\n", kNoDisplayMessage);
            status = 2;
        } else if (booted) {
            platform.ApplyKeepAwake();  // the game may have asked while it booted
            engine::Log::Debug("window renderer: " + window.rendererName() + (window.vsync() ? " (vsync)" : ""));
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
            WindowFrontEnd frontEnd(window);
            // The window that plays by itself steps by --dt and shows every step at once.
            FrameDriver::Pacing pacing;
            if (autoplayer) pacing.fixedStep = options.dt;
            std::optional<FrameDriver> driver(std::in_place, frontEnd, renderer, pacing);
            std::vector<int> systems;
            if (autoplayer)
                systems.push_back(engine::Runtime::AddSystem(engine::FramePhase::Poll, [&] { autoplayer->Poll(); }));
            systems.push_back(engine::Runtime::AddSystem(
                engine::FramePhase::Render,
                [&] {
                    if (options.screenshotAt && !screenshotTaken &&
                        engine::Time::unscaledTime() + 1e-6 >= *options.screenshotAt)
                        shoot();
                },
                100));
            const auto start = std::chrono::steady_clock::now();
            driver->Run([&] {
                return !(autoplayer && autoplayer->done()) &&
                       !(options.quitAfter && SecondsSince(start) >= *options.quitAfter);
            });
            driver.reset();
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
