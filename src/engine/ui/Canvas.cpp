#include "engine/ui/Canvas.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

struct Registry {
    ComponentRegistry<Canvas> enabled;  // canvases between OnEnable and OnDisable
    // The reached roots in hierarchy order, as of a hierarchy version.
    std::vector<Canvas*> roots;
    uint64_t rootsVersion = 0;
    bool rootsValid = false;
    // The roots sorted by sorting order, and the orders they were sorted by (those of `roots`).
    std::vector<Canvas*> sorted;
    std::vector<int> sortedBy;
    bool sortedValid = false;
    // A canvas came or went: nested canvases may have become roots or stopped being ones.
    bool relayoutAll = true;
};

Registry& R() {
    // Never destroyed: canvases freed during exit still unregister.
    static Registry& r = *new Registry;
    return r;
}

bool IsEnabledCanvas(const Component& c) { return SameType(typeid(c), typeid(Canvas)) && c.enabled(); }

/// Whether the layout walk from the scene roots reaches `canvas` as a root: its object is
/// active, it is the first enabled canvas there and no canvas lies above it.
bool IsReachedRoot(const Canvas& canvas) {
    const GameObject* object = canvas.gameObject();
    if (!object || !object->activeInHierarchy() || object->isDestroyed()) return false;
    for (const auto& c : object->components()) {
        if (IsEnabledCanvas(*c)) {
            if (c.get() != &canvas) return false;
            break;
        }
    }
    for (const GameObject* p = object->parent(); p; p = p->parent()) {
        if (p->isDestroyed()) return false;
        for (const auto& c : p->components())
            if (IsEnabledCanvas(*c)) return false;
    }
    return true;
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
    Registry& r = R();
    if (!r.rootsValid || r.rootsVersion != GameObject::hierarchyVersion()) {
        // The registry instead of a walk over every object: the canvases are few, the objects many.
        struct Placed {
            Canvas* canvas;
            std::vector<size_t> position;
        };
        std::vector<Placed> placed;
        std::vector<size_t> position;
        for (Canvas* canvas : r.enabled.Members()) {
            if (!IsReachedRoot(*canvas) || !Runtime::HierarchyPosition(*canvas->gameObject(), position)) continue;
            placed.push_back({canvas, position});
        }
        std::sort(placed.begin(), placed.end(),
                  [](const Placed& a, const Placed& b) { return a.position < b.position; });
        r.roots.clear();
        for (const Placed& p : placed) r.roots.push_back(p.canvas);
        r.rootsVersion = GameObject::hierarchyVersion();
        r.rootsValid = true;
        r.sortedValid = false;
    }
    // Sorted again only when the roots or their sorting orders changed.
    bool same = r.sortedValid && r.sortedBy.size() == r.roots.size();
    for (size_t i = 0; same && i < r.roots.size(); ++i) same = r.roots[i]->sortingOrder() == r.sortedBy[i];
    if (!same) {
        r.sortedBy.clear();
        for (const Canvas* canvas : r.roots) r.sortedBy.push_back(canvas->sortingOrder());
        r.sorted = r.roots;
        std::stable_sort(r.sorted.begin(), r.sorted.end(),
                         [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
        r.sortedValid = true;
    }
    out = r.sorted;
}

void Canvas::UpdateLayouts() {
    static std::vector<Canvas*> canvases;
    RootCanvases(canvases);
    const bool everything = std::exchange(R().relayoutAll, false);
    ScrollRect::FlagOutsideViews();
    for (Canvas* canvas : canvases) {
        GameObject& object = *canvas->gameObject();
        // Its parent may have moved it (the pass places root canvases itself, unflagged).
        const Vector3 at = object.transform().position();
        if (at.x != kReferenceWidth / 2 || at.y != kReferenceHeight / 2) object.FlagLayout(GameObject::kLayoutSelf);
        RectTransform::LayoutChanged(object, ReferenceRect(), everything);
    }
    canvases.clear();
}

void Canvas::PlaceRoot() {
    Transform& t = transform();
    const Vector3 at{kReferenceWidth / 2, kReferenceHeight / 2, t.position().z};
    if (t.position() != at) t.PlaceForLayout(t.parent() ? t.parent()->InverseTransformPoint(at) : at);
}

Canvas::~Canvas() {
    R().enabled.Remove(this);
    GameObject::HierarchyChanged();
}

void Canvas::Awake() { EventSystem::EnsureInstalled(); }

void Canvas::OnEnable() {
    R().enabled.Add(this);
    R().relayoutAll = true;
    GameObject::HierarchyChanged();
    if (isRootCanvas()) PlaceRoot();
}

void Canvas::OnDisable() {
    R().enabled.Remove(this);
    R().relayoutAll = true;
    GameObject::HierarchyChanged();
}
}  // namespace engine
