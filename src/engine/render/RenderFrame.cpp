/*
 * Walks the active object tree, gathers world drawables and outermost canvases into two scratch
 * lists, and draws each list into the DrawList in sorted order. Canvas layouts are updated before
 * the walk. Without a main camera the gathered drawables are skipped, while the canvases are still
 * drawn.
 */
#include "engine/render/RenderFrame.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/WorldDrawable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WidgetRenderer.h"

namespace engine {
namespace {

struct FrameScratch {
    std::vector<WorldDrawable*> drawables;
    std::vector<Canvas*> canvases;
};

// The flag is passed by value: a canvas sets it for its object's later components and for the
// subtree below, while siblings are unaffected. An inactive or destroyed object hides its children
// as well.
void Collect(GameObject& object, FrameScratch& out, bool insideCanvas) {
    if (!object.activeInHierarchy() || object.isDestroyed()) return;
    for (const auto& c : object.components()) {
        Component* comp = c.get();
        if (!comp->enabled()) continue;
        if (auto* drawable = dynamic_cast<WorldDrawable*>(comp)) {
            out.drawables.push_back(drawable);
        } else if (!insideCanvas) {
            if (auto* canvas = dynamic_cast<Canvas*>(comp)) {
                out.canvases.push_back(canvas);
                insideCanvas = true;
            }
        }
    }
    for (size_t i = 0; i < object.childCount(); ++i) Collect(*object.GetChild(i), out, insideCanvas);
}

}  // namespace

void RenderFrame(DrawList& list) {
    // Static so that the vectors keep their capacity from frame to frame; calls must therefore not
    // overlap or nest.
    static FrameScratch scratch;
    list.width = Screen::width();
    list.height = Screen::height();
    list.Clear();
    Canvas::UpdateLayouts();

    scratch.drawables.clear();
    scratch.canvases.clear();
    Runtime::ForEachRoot([](GameObject& root) { Collect(root, scratch, false); });

    if (Camera* camera = Camera::main()) {
        list.clearColor = camera->backgroundColor();
        std::stable_sort(
            scratch.drawables.begin(), scratch.drawables.end(),
            [](const WorldDrawable* a, const WorldDrawable* b) { return a->sortingOrder() < b->sortingOrder(); });
        for (WorldDrawable* drawable : scratch.drawables) drawable->Draw(*camera, list);
    }
    std::stable_sort(scratch.canvases.begin(), scratch.canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    for (Canvas* canvas : scratch.canvases) DrawCanvas(*canvas, list);
    // The lists hold raw pointers, so none are kept once the frame is built.
    scratch.drawables.clear();
    scratch.canvases.clear();
}

}  // namespace engine
