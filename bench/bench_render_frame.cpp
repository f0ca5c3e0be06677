// Building one frame's draw list: 200 sprites, 100 widgets with pictures (some in a scrolling
// strip) and 30 text labels, at the portrait reference size.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Picture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace {

// Makes an opaque white picture by setting all four bytes of every pixel to 255, and wraps it in a
// sprite. Callers make one sprite and hand it to many components.
engine::SpritePtr MakeSprite(int w, int h) {
    auto picture = std::make_shared<engine::Picture>();
    picture->width = w;
    picture->height = h;
    picture->rgba.assign(static_cast<size_t>(w * h * 4), 255);
    return engine::Sprite::Create(picture);
}

// Creates an object under the parent with a RectTransform already sized and placed. The other UI
// components are added by the caller, and the scroll setup relies on that RectTransform being
// there.
engine::GameObject* Widget(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                           engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* o = scene.CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->sizeDelta(size);
    rt->anchoredPosition(position);
    return o;
}

// Fills the active scene, so the Runtime must have been reset first or the new objects would join
// the old ones. The 100 widgets with an Image are 70 icons, the strip itself and its 29 items.
void BuildScene() {
    engine::Scene& scene = *engine::Runtime::ActiveScene();
    engine::GameObject* camera = scene.CreateObject("Main Camera");
    camera->tag("MainCamera");
    camera->transform().position({0, 0, -10});
    camera->AddComponent<engine::Camera>();

    const engine::SpritePtr part = MakeSprite(120, 160);
    engine::GameObject* character = scene.CreateObject("Character");
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* piece = scene.CreateObject("Part" + std::to_string(i), character);
        // Lays the parts out in 20 columns and 10 rows: part 45 is in column 5, row 2, at x = -2
        // and y = -2.4.
        piece->transform().localPosition({(i % 20) * 0.4f - 4, (i / 20) * 0.8f - 4, 0});
        auto* renderer = piece->AddComponent<engine::SpriteRenderer>();
        renderer->sprite(part);
        // Orders cycle through 0 to 6, so parts next to each other in the grid differ and creation
        // order is not the sorting order.
        renderer->sortingOrder(i % 7);
    }

    const engine::SpritePtr button = MakeSprite(256, 256);
    engine::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < 70; ++i) {
        // Ten icons to a row, seven rows: icon 23 lands at x = -150, y = 440.
        engine::GameObject* icon = Widget(scene, canvas, "Icon" + std::to_string(i),
                                          {(i % 10) * 100.0f - 450, (i / 10) * 120.0f + 200}, {90, 90});
        icon->AddComponent<engine::Image>()->sprite(button);
        if (i < 30) {
            engine::GameObject* label = Widget(scene, icon, "Label", {0, -60}, {90, 30});
            label->AddComponent<engine::Text>()->SetText("Label " + std::to_string(i));
        }
    }
    engine::GameObject* strip = Widget(scene, canvas, "Strip", {0, -700}, {1080, 300});
    strip->AddComponent<engine::Image>();
    // The content is 8400 wide against a strip of 1080, so most of it lies outside the strip. The
    // 29 items of 260 with gaps of 20 need 8100 of that.
    engine::GameObject* content = Widget(scene, strip, "Content", {0, 0}, {30 * 280.0f, 260});
    content->AddComponent<engine::HorizontalLayoutGroup>()->spacing(20);
    auto* scroll = strip->AddComponent<engine::ScrollRect>();
    scroll->content(content->GetComponent<engine::RectTransform>());
    for (int i = 0; i < 29; ++i) {
        // Every item is given position 0, 0, which leaves the placing along the strip to the
        // layout group.
        engine::GameObject* item = Widget(scene, content, "Item" + std::to_string(i), {0, 0}, {260, 220});
        item->AddComponent<engine::Image>()->sprite(button);
        item->AddComponent<engine::Button>();
    }
}

// Only RenderFrame is timed. Runtime::Frame is never called here, so component updates are not
// part of the figure.
void BM_RenderFrame(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::Screen::SetSize(1080, 1920);
    engine::Runtime::Reset();
    BuildScene();
    engine::DrawList list;
    // This untimed call absorbs first-frame work, and the same list is then passed to every timed
    // call.
    engine::RenderFrame(list);
    for (auto _ : state) {
        engine::RenderFrame(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    // Reporting the number of commands helps to tell a slower frame from one that simply draws
    // more.
    state.counters["commands"] = static_cast<double>(list.commands.size());
    engine::Runtime::Reset();
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
