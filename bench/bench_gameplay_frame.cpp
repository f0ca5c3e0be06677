// One frame of the real gameplay scene during the score reveal, at the 1080 x 1920 reference
// size: the game logic (a whole Runtime frame) and the software renderer's picture of it.
//
// The scene is the shipped GamePlayScene with the persistent objects, dressed in all eleven
// categories through the real input path; the preview button starts the result sequence and
// the measurement runs while the score panels count the two outfits up. When the reveal ends
// the round is played again (outside the timing) so every measured frame is a reveal frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Boot.h"
#include "app/Options.h"
#include "backends/headless/HeadlessPlatform.h"
#include "backends/software/Framebuffer.h"
#include "backends/software/SoftwareRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/RectTransform.h"

namespace {

namespace fs = std::filesystem;

constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kScorePanels = "Canvas/ScorePanels";
// Longer than dressing, the fade and the opponent's fade-in together, with room to spare.
constexpr double kReachRevealSeconds = 60;

// Dress every category with its second item (button 2), switch pages in between, then preview.
std::vector<std::string> DressAndPreviewTaps() {
    std::vector<std::string> taps;
    auto category = [&](int c) {
        taps.push_back("Canvas/GameplayUI/CategoryBar/Viewport/Content/Cat" + std::to_string(c));
        taps.push_back("Canvas/GameplayUI/DownGrid/Viewport/Content/Btn2");
    };
    for (int c = 0; c <= 6; ++c) category(c);
    taps.push_back("Canvas/GameplayUI/MakeUpButton");
    for (int c = 7; c <= 10; ++c) category(c);
    taps.push_back("Canvas/GameplayUI/PreviewButton");
    return taps;
}

bool RevealRunning() {
    engine::GameObject* panels = engine::Runtime::Find(kScorePanels);
    return panels && panels->activeInHierarchy();
}

/// The game booted headless in the gameplay scene, played up to the score reveal.
class RevealGame {
public:
    RevealGame() {
        engine::Log::SetEchoToStderr(false);
        dataDir_ = fs::temp_directory_path() / ("styleduel-bench-frame-" + std::to_string(::getpid()));
        engine::Application::SetPlatform(&platform_);
        engine::Screen::SetSize(1080, 1920);
        inputSystem_ = engine::Runtime::AddSystem(
            engine::FramePhase::Poll, [] { engine::Input::BeginFrame(); }, -100);
        feedSystem_ = engine::Runtime::AddSystem(engine::FramePhase::Poll, [this] {
            if (!feed_) return;
            engine::Input::FeedPointerButton(feed_->first, feed_->second);
            feed_.reset();
        });
    }
    ~RevealGame() {
        ShutdownGame();
        engine::Runtime::RemoveSystem(inputSystem_);
        engine::Runtime::RemoveSystem(feedSystem_);
        engine::Application::SetPlatform(nullptr);
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }

    /// Starts a fresh round and plays it until the score panels show; false with `error` when
    /// the reveal never comes.
    bool EnterReveal(std::string& error) {
        ShutdownGame();
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
        Options options;
        options.headless = true;
        options.scene = "GamePlayScene";
        options.seed = 7;
        options.dataDir = dataDir_.string();
        if (!BootGame(options) || !LoadFirstScene(options)) return error = "the gameplay scene does not load", false;

        RunFor(1.5);
        for (const std::string& path : DressAndPreviewTaps()) {
            if (!Tap(path)) return error = "cannot tap " + path, false;
            RunFor(0.5);
        }
        const double limit = engine::Time::unscaledTime() + kReachRevealSeconds;
        while (!RevealRunning() && engine::Time::unscaledTime() < limit) engine::Runtime::Frame(kDt);
        if (!RevealRunning())
            return error = std::string(kScorePanels) + " never showed after the preview button", false;
        // Past the first reveal frame, which turns the panels on and lays them out.
        engine::Runtime::Frame(kDt);
        return true;
    }

    void Logic() { engine::Runtime::Frame(kDt); }

    void RunFor(double seconds) {
        const double until = engine::Time::unscaledTime() + seconds;
        while (engine::Time::unscaledTime() + 1e-6 < until) engine::Runtime::Frame(kDt);
    }
    /// Presses the widget at `path` in one frame and releases it in the next, like a finger.
    bool Tap(const std::string& path) {
        engine::GameObject* object = engine::Runtime::Find(path);
        std::optional<engine::Rect> rect = object ? engine::ScreenRectOf(object) : std::nullopt;
        if (!rect) return false;
        feed_.emplace(rect->center(), true);
        engine::Runtime::Frame(kDt);
        feed_.emplace(rect->center(), false);
        engine::Runtime::Frame(kDt);
        return true;
    }
    void Render() {
        engine::RenderFrame(list_);
        renderer_.Render(list_, frame_);
    }
    /// As the window and the page draw: only the boxes that changed since the last frame.
    void RenderChanges() {
        engine::RenderFrame(list_);
        renderer_.RenderChanges(list_, frame_);
    }
    void SetRenderThreads(int threads) { renderer_.SetThreads(threads); }
    const software::Framebuffer& frame() const { return frame_; }
    size_t commands() const { return list_.commands.size(); }

private:
    headless::HeadlessPlatform platform_;
    fs::path dataDir_;
    int inputSystem_ = 0, feedSystem_ = 0;
    std::optional<std::pair<engine::Vector2, bool>> feed_;
    engine::DrawList list_;
    software::SoftwareRenderer renderer_;
    software::Framebuffer frame_;
};

enum class Part { Logic, Render, Both, BothChanges };

void RunRevealFrames(benchmark::State& state, Part part, int renderThreads = 1) {
    RevealGame game;
    game.SetRenderThreads(renderThreads);
    std::string error;
    if (!game.EnterReveal(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    game.Render();  // pictures and glyphs cached, as in every frame after the first
    int64_t restarts = 0;
    for (auto _ : state) {
        if (part != Part::Render) game.Logic();
        if (part == Part::BothChanges)
            game.RenderChanges();
        else if (part != Part::Logic)
            game.Render();
        benchmark::DoNotOptimize(game.frame().bytes());
        if (!RevealRunning()) {
            state.PauseTiming();
            ++restarts;
            if (!game.EnterReveal(error)) {
                state.SkipWithError(error.c_str());
                state.ResumeTiming();
                break;
            }
            game.Render();
            state.ResumeTiming();
        }
    }
    state.counters["draw_commands"] = static_cast<double>(game.commands());
    state.counters["rounds"] = static_cast<double>(restarts + 1);
}

/// Logic and the software picture of one reveal frame: the budget is a median under 4 ms.
void BM_RevealFrame(benchmark::State& state) { RunRevealFrames(state, Part::Both); }
/// Logic and one reveal frame drawn as the window and the page draw it: only what changed, in
/// bands on the given number of threads (the page draws on one; the window on the cores less one).
void BM_RevealFrameChanges(benchmark::State& state) {
    RunRevealFrames(state, Part::BothChanges, static_cast<int>(state.range(0)));
}
/// The game logic of a reveal frame alone (a whole Runtime frame, no picture).
void BM_RevealFrameLogic(benchmark::State& state) { RunRevealFrames(state, Part::Logic); }
/// Drawing a reveal frame alone: the draw list and the software renderer, the scene standing still.
void BM_RevealFrameRender(benchmark::State& state) { RunRevealFrames(state, Part::Render); }

BENCHMARK(BM_RevealFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RevealFrameChanges)->ArgName("threads")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RevealFrameLogic)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RevealFrameRender)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
