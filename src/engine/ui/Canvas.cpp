#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

void CollectRoots(GameObject& object, std::vector<Canvas*>& out) {
    if (!object.activeInHierarchy() || object.isDestroyed()) return;
    for (const auto& c : object.components()) {
        if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->enabled()) {
            // Canvases inside this one are plain widgets of it.
            out.push_back(canvas);
            return;
        }
    }
    for (const auto& child : object.children()) CollectRoots(*child, out);
}

}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& type) { type.Field("sortingOrder", &Canvas::sortingOrder_); }

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::ScaleFactor() {
    float w = static_cast<float>(std::max(1, Screen::width()));
    float h = static_cast<float>(std::max(1, Screen::height()));
    return std::min(w / kReferenceWidth, h / kReferenceHeight);
}

Vector2 Canvas::CanvasToScreen(Vector2 p) {
    const float s = ScaleFactor();
    const float ox = (static_cast<float>(Screen::width()) - kReferenceWidth * s) * 0.5f;
    const float oy = (static_cast<float>(Screen::height()) - kReferenceHeight * s) * 0.5f;
    return {p.x * s + ox, p.y * s + oy};
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) {
    const float s = ScaleFactor();
    const float ox = (static_cast<float>(Screen::width()) - kReferenceWidth * s) * 0.5f;
    const float oy = (static_cast<float>(Screen::height()) - kReferenceHeight * s) * 0.5f;
    return {(p.x - ox) / s, (p.y - oy) / s};
}

void Canvas::RootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    Runtime::ForEachRoot([&](GameObject& root) { CollectRoots(root, out); });
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
}

void Canvas::UpdateLayouts() {
    static std::vector<Canvas*> canvases;
    RootCanvases(canvases);
    for (Canvas* canvas : canvases) RectTransform::LayoutTree(*canvas->gameObject(), ReferenceRect());
    canvases.clear();
}

void Canvas::PlaceRoot() {
    Transform& t = transform();
    const Vector3 at{kReferenceWidth / 2, kReferenceHeight / 2, t.position().z};
    if (t.position() != at) t.position(at);
}

void Canvas::Awake() { EventSystem::EnsureInstalled(); }

void Canvas::OnEnable() {
    if (isRootCanvas()) PlaceRoot();
}

ENGINE_REGISTER_TYPE_AS(Canvas, "Canvas");

}  // namespace engine
