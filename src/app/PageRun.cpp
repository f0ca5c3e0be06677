#include "app/PageRun.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "app/Autoplay.h"
#include "app/Boot.h"
#include "app/FrameDriver.h"
#include "app/FrontEnd.h"
#include "app/Screenshot.h"
#include "app/ScriptPlayer.h"
#include "backends/headless/Script.h"
#include "backends/software/Framebuffer.h"
#include "backends/software/PngWriter.h"
#include "backends/software/SoftwareRenderer.h"
#include "backends/web/PageCanvas.h"
#include "backends/web/PageInput.h"
#include "backends/web/PageStorage.h"
#include "backends/web/WebAudioMixer.h"
#include "backends/web/WebPlatform.h"
#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

namespace {

using Clock = std::chrono::steady_clock;

// Scripted runs step the fixed time step as often as this allows in one animation frame.
constexpr double kSteppingBudgetSeconds = 0.012;

// The JavaScript bodies below are not C++: the formatter leaves them as written.
// clang-format off
EM_JS(void, ReportFinished, (int status), { StyleDuelPage.finished(status); });
EM_JS(void, ReportFirstFrame, (), { StyleDuelPage.firstFrame(); });
EM_JS(void, RecordFrameTime, (double ms), { StyleDuelPage.recordFrameTime(ms); });
// ?pace=frame: a scripted run steps once per animation frame and draws every frame (timings).
EM_JS(int, PacedByFrame, (), { return StyleDuelPage.pace === "frame" ? 1 : 0; });
// clang-format on

/// The page's front end: input from the page's pointer and key events, frames to the canvas.
/// A scripted run steps several frames per animation frame and shows only the last one.
class WebFrontEnd : public FrontEnd {
public:
    void PollInput() override {
        web::PageInput::Poll();
        canvas_.SetTextFocus(engine::EventSystem::focused() != nullptr);
    }
    bool WantsFrame() const override { return wantsFrame_; }
    void Present(const software::Framebuffer& frame, const std::vector<software::PixelBox>& changed) override {
        canvas_.Present(frame, changed);  // an idle frame puts nothing on the canvas
        shown_ = &frame;
        if (!shownFirst_) {
            shownFirst_ = true;
            ReportFirstFrame();
        }
    }
    bool ShouldClose() const override { return false; }
    void Wait(double) override {}  // the browser paces the animation frames

    void SetWantsFrame(bool wants) { wantsFrame_ = wants; }
    /// The frame the canvas shows (the driver's own, while the driver lives); null before the first.
    const software::Framebuffer* shown() const { return shown_; }

private:
    web::PageCanvas canvas_;
    const software::Framebuffer* shown_ = nullptr;
    bool wantsFrame_ = true;
    bool shownFirst_ = false;
};

/// Everything one page run holds; lives until the page closes (main returns at once).
struct PageRunState {
    Options options;
    web::WebPlatform platform;
    web::WebAudioMixer audio;
    WebFrontEnd frontEnd;
    software::SoftwareRenderer renderer;
    std::optional<FrameDriver> driver;
    std::optional<ScriptPlayer> player;
    std::optional<Autoplay> autoplayer;
    std::vector<int> systems;
    bool scripted = false;
    bool pacedByFrame = false;
    int status = 0;
};

PageRunState* run = nullptr;

bool Finished(const PageRunState& s) {
    return engine::Application::quitRequested() || (s.player && s.player->done()) ||
           (s.autoplayer && s.autoplayer->done());
}

void End(PageRunState& s) {
    emscripten_cancel_main_loop();
    // A run paced by frame leaves the frame last shown for the tests to hold the canvas against.
    if (s.pacedByFrame && s.frontEnd.shown()) {
        std::string error;
        if (!software::WritePng("/shots/last-frame.png", *s.frontEnd.shown(), error))
            std::fprintf(stderr, "styleduel: %s\n", error.c_str());
    }
    s.driver.reset();
    for (int id : s.systems) engine::Runtime::RemoveSystem(id);
    if (s.player && s.player->failed()) s.status = 1;
    if (s.autoplayer && s.autoplayer->failed()) s.status = 1;
    ShutdownGame();
    engine::Audio::SetMixer(nullptr);
    web::PageStorage::Flush();
    ReportFinished(s.status);
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/// A scripted run as the headless front end runs it: fixed steps, as many as fit in the
/// animation frame, the last one shown.
void StepScripted(PageRunState& s) {
    const Clock::time_point start = Clock::now();
    s.frontEnd.SetWantsFrame(false);
    while (!Finished(s) && MillisecondsSince(start) < kSteppingBudgetSeconds * 1000.0) s.driver->Step();
    if (Finished(s)) return;
    s.frontEnd.SetWantsFrame(true);
    s.driver->Step();
}

void Tick() {
    PageRunState& s = *run;
    const Clock::time_point tickStart = Clock::now();
    if (s.scripted && !s.pacedByFrame) {
        StepScripted(s);
    } else {
        s.driver->Step();
        RecordFrameTime(MillisecondsSince(tickStart));
    }
    if (Finished(s)) return End(s);
    web::PageStorage::Flush();
}

}  // namespace

int ReportToPage(int status) {
    ReportFinished(status);
    return status;
}

int RunInPage(const Options& given) {
    run = new PageRunState{};  // the page owns it until it closes
    PageRunState& s = *run;
    s.options = given;
    s.scripted = !given.script.empty() || given.autoplay.has_value();
    // A scripted run is the headless run in the page: same step, same pacing of the SDKs.
    s.options.headless = s.scripted;
    s.pacedByFrame = PacedByFrame() != 0;
    s.platform.SetOffline(given.offline);
    engine::Application::SetPlatform(&s.platform);
    engine::Audio::SetMixer(&s.audio);
    engine::Screen::SetSize(kReferenceWidth, kReferenceHeight);

    std::vector<headless::ScriptStep> steps;
    if (!given.script.empty()) {
        std::ifstream in(given.script, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        headless::ParsedScript parsed = headless::ParseScript(text.str());
        if (!in || !parsed.ok()) {
            std::fprintf(stderr, "styleduel: cannot play the script %s\n", given.script.c_str());
            ReportFinished(2);
            return 2;
        }
        steps = std::move(parsed.steps);
    }
    if (!BootGame(s.options) || !LoadFirstScene(s.options)) {
        ReportFinished(1);
        return 1;
    }
    auto shoot = [&s](const std::string& file, std::string& error) { return WriteScreenshot(file, s.renderer, error); };
    if (!given.script.empty()) s.player.emplace(given.script, std::move(steps), shoot);
    if (given.autoplay) s.autoplayer.emplace(*given.autoplay, given.seed.value_or(0));

    if (s.player) {
        s.systems.push_back(engine::Runtime::AddSystem(engine::FramePhase::Poll, [&s] { s.player->Poll(); }));
        s.systems.push_back(engine::Runtime::AddSystem(
            engine::FramePhase::Render, [&s] { s.player->Render(); }, 100));
    }
    if (s.autoplayer)
        s.systems.push_back(engine::Runtime::AddSystem(engine::FramePhase::Poll, [&s] { s.autoplayer->Poll(); }));
    FrameDriver::Pacing pacing;
    if (s.scripted) pacing.fixedStep = s.options.dt;
    s.driver.emplace(s.frontEnd, s.renderer, pacing);

    emscripten_set_main_loop(Tick, 0, false);
    return 0;
}

#else

int RunInPage(const Options&) { return 2; }
int ReportToPage(int status) { return status; }

#endif
