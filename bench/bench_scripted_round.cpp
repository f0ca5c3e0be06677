// The browser page's timed round, natively: scripts/screens/10-round-win.play played headless
// with one fixed step per frame and every frame drawn on one thread on the 128-bit loops, as
// the page draws it.
// Reports the median and 95th percentile of the whole frame and of its drawing alone.
//
// `--frame-log FILE` (before the benchmark's own flags) writes one line per frame: its index,
// game time, milliseconds of the whole frame and of drawing, the pixels redrawn, and the picture
// stacks laid.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Boot.h"
#include "app/FrameDriver.h"
#include "app/FrontEnd.h"
#include "app/Options.h"
#include "app/ScriptPlayer.h"
#include "backends/headless/HeadlessPlatform.h"
#include "backends/headless/Script.h"
#include "backends/software/PixelSpans.h"
#include "backends/software/SoftwareRenderer.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string frameLog;

/// Wants every frame and shows none of them; adds up the pixels each one redrew.
class CountingFrontEnd : public FrontEnd {
public:
    void PollInput() override {}
    bool WantsFrame() const override { return true; }
    void Present(const software::Framebuffer&, const std::vector<software::PixelBox>& changed) override {
        for (const software::PixelBox& box : changed) redrawn += int64_t{box.x1 - box.x0} * (box.y1 - box.y0);
    }
    bool ShouldClose() const override { return false; }
    void Wait(double) override {}
    int64_t redrawn = 0;
};

struct FrameTime {
    double time = 0, wholeMs = 0, drawMs = 0;
    int64_t redrawn = 0;
    uint64_t laid = 0;
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// Plays the script once from a fresh data folder; false with `error` when it cannot.
bool PlayRound(std::vector<FrameTime>& frames, std::string& error) {
    const std::string script = std::string(STYLEDUEL_SOURCE_DIR) + "/scripts/screens/10-round-win.play";
    std::string text;
    if (!engine::ReadBoundedFile(script, engine::kMaxSettingsFileBytes, text, error)) return false;
    headless::ParsedScript parsed = headless::ParseScript(text);
    if (!parsed.ok()) return error = "the script does not parse", false;

    const fs::path dataDir = fs::temp_directory_path() / ("styleduel-bench-round-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    Options options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = dataDir.string();
    options.script = script;
    headless::HeadlessPlatform platform;
    engine::Application::SetPlatform(&platform);
    engine::Screen::SetSize(1080, 1920);
    if (!BootGame(options) || !LoadFirstScene(options)) {
        engine::Application::SetPlatform(nullptr);
        return error = "the game does not boot", false;
    }

    software::SoftwareRenderer renderer;
    renderer.SetThreads(1);
    CountingFrontEnd frontEnd;
    // Screenshots are left out: the frames are timed, not kept.
    ScriptPlayer player(script, std::move(parsed.steps), [](const std::string&, std::string&) { return true; });
    std::optional<FrameDriver> driver(std::in_place, frontEnd, renderer, FrameDriver::Pacing{options.dt});
    Clock::time_point drawStart;
    double drawMs = 0;
    // The driver draws at order 1000 of the render phase: these two stand either side of it.
    std::vector<int> systems = {
        engine::Runtime::AddSystem(engine::FramePhase::Poll, [&] { player.Poll(); }),
        engine::Runtime::AddSystem(
            engine::FramePhase::Render, [&] { player.Render(); }, 100),
        engine::Runtime::AddSystem(
            engine::FramePhase::Render, [&] { drawStart = Clock::now(); }, 999),
        engine::Runtime::AddSystem(
            engine::FramePhase::Render, [&] { drawMs = Ms(Clock::now() - drawStart); }, 1001),
    };
    while (!player.done() && !engine::Application::quitRequested()) {
        const int64_t redrawnBefore = frontEnd.redrawn;
        const uint64_t laidBefore = renderer.stacks().laidCount();
        const Clock::time_point start = Clock::now();
        driver->Step();
        frames.push_back(
            {engine::Time::unscaledTime(), Ms(Clock::now() - start), drawMs, frontEnd.redrawn - redrawnBefore,
             renderer.stacks().laidCount() - laidBefore});
    }
    const bool failed = player.failed();
    driver.reset();
    for (int id : systems) engine::Runtime::RemoveSystem(id);
    ShutdownGame();
    engine::Application::SetPlatform(nullptr);
    fs::remove_all(dataDir, ec);
    if (failed) return error = "the script failed", false;
    return true;
}

double Percentile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(q * values.size()))];
}

void WriteFrameLog(const std::vector<FrameTime>& frames) {
    FILE* out = std::fopen(frameLog.c_str(), "w");
    if (!out) return;
    for (size_t i = 0; i < frames.size(); ++i)
        std::fprintf(out, "%zu %.4f %.3f %.3f %lld %llu\n", i, frames[i].time, frames[i].wholeMs, frames[i].drawMs,
                     static_cast<long long>(frames[i].redrawn), static_cast<unsigned long long>(frames[i].laid));
    std::fclose(out);
}

/// One round per iteration, on the 128-bit loops the page runs.
void BM_ScriptedRound(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    software::LimitVectorPath(software::VectorPath::Narrow);
    std::vector<FrameTime> frames;
    for (auto _ : state) {
        frames.clear();
        std::string error;
        if (!PlayRound(frames, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    software::LimitVectorPath(software::VectorPath::Wide);
    if (frames.empty()) return;
    std::vector<double> whole, draw;
    for (const FrameTime& f : frames) whole.push_back(f.wholeMs), draw.push_back(f.drawMs);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = Percentile(whole, 0.5);
    state.counters["p95_ms"] = Percentile(whole, 0.95);
    state.counters["draw_median_ms"] = Percentile(draw, 0.5);
    state.counters["draw_p95_ms"] = Percentile(draw, 0.95);
    if (!frameLog.empty()) WriteFrameLog(frames);
}

BENCHMARK(BM_ScriptedRound)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frame-log") == 0 && i + 1 < argc)
            frameLog = argv[++i];
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
