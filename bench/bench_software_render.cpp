// A portrait frame as the game draws it: a full-screen background, 200 sprites of about 128 px
// (a quarter of them turned, some tinted), 100 widget panels of 300 x 100 and 30 text labels,
// rendered at 1080 x 1920 with bilinear sampling.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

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
    software::Framebuffer target;
    renderer.Render(list, target);  // glyphs and picture copies are made once, as in a running game
    for (auto _ : state) {
        renderer.Render(list, target);
        benchmark::DoNotOptimize(target.Row(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SoftwareRenderPortraitFrame)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// Every picture moves by a fraction of a pixel each frame, so nothing resampled in the last
// frame can be reused: the cost of a screen in motion.
void BM_SoftwareRenderMovingFrame(benchmark::State& state) {
    engine::DrawList list = Frame();
    software::SoftwareRenderer renderer;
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
}
BENCHMARK(BM_SoftwareRenderMovingFrame)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
