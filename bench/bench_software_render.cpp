// A portrait frame as the game draws it: a full-screen background, 200 sprites of about 128 px
// (a quarter of them turned, some tinted), 100 widget panels of 300 x 100 and 30 text labels,
// rendered at 1080 x 1920 with bilinear sampling; on one thread and in bands on four, and on
// the 128-bit vector loops beside the 256-bit ones. Last, a 540 x 960 window frame in which
// one button animates, drawn as the window draws it: only what changed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "backends/software/PixelSpans.h"
#include "backends/software/SoftwareRenderer.h"
#include "engine/resources/Picture.h"

namespace {

using engine::DrawCommand;

// A soft-edged disc: opaque inside, a transparent margin, like a cut-out sprite.
std::shared_ptr<const engine::Picture> Disc(int size, uint8_t r, uint8_t g, uint8_t b) {
    auto p = std::make_shared<engine::Picture>();
    p->width = p->height = size;
    p->rgba.resize(static_cast<size_t>(size) * size * 4);
    float c = (size - 1) / 2.0f, radius = size * 0.45f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x - c, y - c);
            float a = std::clamp(radius - d, 0.0f, 1.0f);
            uint8_t* px = &p->rgba[(static_cast<size_t>(y) * size + x) * 4];
            px[0] = r, px[1] = static_cast<uint8_t>(g + x % 16), px[2] = b, px[3] = static_cast<uint8_t>(a * 255);
        }
    return p;
}

// A panel with rounded corners.
std::shared_ptr<const engine::Picture> Panel(int w, int h) {
    auto p = std::make_shared<engine::Picture>();
    p->width = w, p->height = h;
    p->rgba.resize(static_cast<size_t>(w) * h * 4);
    const int corner = 16;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int dx = std::max({corner - x, x - (w - 1 - corner), 0}), dy = std::max({corner - y, y - (h - 1 - corner), 0});
            float a = std::clamp(corner - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.0f, 1.0f);
            uint8_t* px = &p->rgba[(static_cast<size_t>(y) * w + x) * 4];
            px[0] = 250, px[1] = static_cast<uint8_t>(120 + y / 2), px[2] = 180, px[3] = static_cast<uint8_t>(a * 255);
        }
    return p;
}

std::shared_ptr<const engine::Picture> Background(int w, int h) {
    auto p = std::make_shared<engine::Picture>();
    p->width = w, p->height = h;
    p->rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px = &p->rgba[(static_cast<size_t>(y) * w + x) * 4];
            px[0] = static_cast<uint8_t>(x / 5), px[1] = static_cast<uint8_t>(y / 8), px[2] = 200, px[3] = 255;
        }
    return p;
}

engine::DrawList Frame() {
    engine::DrawList list;
    list.width = 1080, list.height = 1920;
    DrawCommand bg;
    bg.kind = DrawCommand::Kind::Picture;
    bg.picture = Background(1080, 1920);
    bg.dest = {0, 0, 1080, 1920};
    list.commands.push_back(bg);

    auto sprite = Disc(128, 230, 90, 120);
    auto big = Disc(256, 90, 160, 230);
    for (int i = 0; i < 200; ++i) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Picture;
        c.picture = i % 3 == 0 ? big : sprite;
        float size = 112 + (i % 5) * 8;  // scaled, so sampling is bilinear
        c.dest = {static_cast<float>((i * 97) % 960), static_cast<float>((i * 173) % 1800), size, size};
        if (i % 4 == 0) c.rotation = static_cast<float>((i * 37) % 360);
        if (i % 5 == 0) c.color = {1, 0.8f, 0.8f, 0.9f};
        c.flipX = i % 7 == 0;
        list.commands.push_back(c);
    }
    auto panel = Panel(256, 96);
    for (int i = 0; i < 100; ++i) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Picture;
        c.picture = panel;
        c.dest = {static_cast<float>(40 + (i % 3) * 340), static_cast<float>(60 + (i / 3) * 55), 300, 100};
        if (i % 10 == 0) {
            c.clipped = true;
            c.clip = {0, 300, 1080, 1200};
        }
        list.commands.push_back(c);
    }
    for (int i = 0; i < 30; ++i) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Text;
        c.text = i % 2 ? "Vote for your favourite look!" : "Play " + std::to_string(i);
        c.fontSize = 36 + (i % 3) * 6;
        c.color = {0.15f, 0.1f, 0.2f, 1};
        c.dest = {static_cast<float>(40 + (i % 2) * 520), static_cast<float>(80 + i * 60), 480, 120};
        c.align = engine::TextAlign::MiddleCenter;
        list.commands.push_back(c);
    }
    return list;
}

void BM_SoftwareRenderPortraitFrame(benchmark::State& state) {
    engine::DrawList list = Frame();
    software::SoftwareRenderer renderer;
    renderer.SetThreads(static_cast<int>(state.range(0)));
    software::Framebuffer target;
    renderer.Render(list, target);  // glyphs and picture copies are made once, as in a running game
    for (auto _ : state) {
        renderer.Render(list, target);
        benchmark::DoNotOptimize(target.Row(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SoftwareRenderPortraitFrame)->ArgName("threads")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)
    ->Repetitions(15)->ReportAggregatesOnly(true)->UseRealTime();

// Every picture moves by a fraction of a pixel each frame, so nothing resampled in the last
// frame can be reused: the cost of a screen in motion.
void MovingFrame(benchmark::State& state, software::VectorPath path) {
    engine::DrawList list = Frame();
    software::SoftwareRenderer renderer;
    renderer.SetThreads(static_cast<int>(state.range(0)));
    software::LimitVectorPath(path);
    software::Framebuffer target;
    renderer.Render(list, target);
    float shift = 0;
    for (auto _ : state) {
        shift = shift > 0.5f ? 0.0f : shift + 0.37f;
        for (size_t i = 1; i < list.commands.size(); ++i) list.commands[i].dest.x += i % 2 ? shift : -shift;
        renderer.Render(list, target);
        benchmark::DoNotOptimize(target.Row(0));
        benchmark::ClobberMemory();
    }
    software::LimitVectorPath(software::VectorPath::Wide);
}

void BM_SoftwareRenderMovingFrame(benchmark::State& state) { MovingFrame(state, software::VectorPath::Wide); }
BENCHMARK(BM_SoftwareRenderMovingFrame)->ArgName("threads")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)
    ->Repetitions(15)->ReportAggregatesOnly(true)->UseRealTime();

void BM_SoftwareRenderMovingFrame128(benchmark::State& state) { MovingFrame(state, software::VectorPath::Narrow); }
BENCHMARK(BM_SoftwareRenderMovingFrame128)->ArgName("threads")->Arg(1)->Unit(benchmark::kMillisecond)
    ->Repetitions(15)->ReportAggregatesOnly(true)->UseRealTime();

// The window's frame at 540 x 960 while one button pulses: the draw list compared with the
// last one, the button's box redrawn, and that box copied into a window surface in its
// channel order, as the window does. CPU time of the frame thread.
void BM_WindowFrameOneButtonAnimates(benchmark::State& state) {
    engine::DrawList list = Frame();
    list.width = 540, list.height = 960;
    for (auto& c : list.commands) {
        c.dest = {c.dest.x / 2, c.dest.y / 2, c.dest.w / 2, c.dest.h / 2};
        c.clip = {c.clip.x / 2, c.clip.y / 2, c.clip.w / 2, c.clip.h / 2};
        c.fontSize /= 2;
    }
    software::SoftwareRenderer renderer;
    renderer.SetThreads(static_cast<int>(state.range(0)));
    software::Framebuffer target;
    std::vector<uint32_t> surface(540 * 960);
    renderer.RenderChanges(list, target);
    engine::DrawCommand& button = list.commands[250];
    const engine::PixelRect rest = button.dest;
    int frame = 0;
    for (auto _ : state) {
        const float grow = 1 + 0.05f * static_cast<float>(frame++ % 20) / 20;
        button.dest = {rest.x - rest.w * (grow - 1) / 2, rest.y - rest.h * (grow - 1) / 2, rest.w * grow, rest.h * grow};
        for (const software::PixelBox& box : renderer.RenderChanges(list, target))
            for (int y = box.y0; y < box.y1; ++y)
                for (int x = box.x0; x < box.x1; ++x) {
                    const uint32_t p = target.Row(y)[x];
                    surface[static_cast<size_t>(y) * 540 + x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
                }
        benchmark::DoNotOptimize(surface.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WindowFrameOneButtonAnimates)->ArgName("threads")->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()
    ->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
