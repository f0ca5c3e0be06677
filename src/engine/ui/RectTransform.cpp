#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

struct Span {
    Vector2 min, max;
};

Span AnchorSpan(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax) {
    return {parent.min() + Mul(parent.size(), anchorMin), parent.min() + Mul(parent.size(), anchorMax)};
}

Vector2 AnchorReference(const Span& span, Vector2 pivot) { return span.min + Mul(span.max - span.min, pivot); }

}  // namespace

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
}

Rect RectTransform::ParentRectOf(const GameObject& object) {
    const GameObject* parent = object.parent();
    if (!parent) return {};
    if (const Canvas* canvas = parent->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        return Canvas::ReferenceRect();
    }
    if (const RectTransform* rt = parent->GetComponent<RectTransform>()) return rt->rect_;
    Rect r = ParentRectOf(*parent);
    const Vector3 local = parent->transform().localPosition();
    r.x -= local.x;
    r.y -= local.y;
    return r;
}

void RectTransform::LayoutTree(GameObject& object, const Rect& parentRect, bool evenIfInactive) {
    if (object.isDestroyed() || (!evenIfInactive && !object.activeInHierarchy())) return;
    RectTransform* rt = nullptr;
    Canvas* canvas = nullptr;
    HorizontalLayoutGroup* group = nullptr;
    ScrollRect* scroll = nullptr;
    for (const auto& c : object.components()) {
        Component* comp = c.get();
        if (!rt) rt = dynamic_cast<RectTransform*>(comp);
        if (!canvas) canvas = dynamic_cast<Canvas*>(comp);
        if (!group) group = dynamic_cast<HorizontalLayoutGroup*>(comp);
        if (!scroll) scroll = dynamic_cast<ScrollRect*>(comp);
    }
    Rect own;
    if (rt) {
        rt->LayoutIn(parentRect);
        own = rt->rect_;
    } else if (canvas && canvas->isRootCanvas()) {
        canvas->PlaceRoot();
        own = Canvas::ReferenceRect();
    } else {
        // A plain Transform inside a canvas keeps its parent's area, seen from its own origin.
        own = parentRect;
        const Vector3 local = object.transform().localPosition();
        own.x -= local.x;
        own.y -= local.y;
    }
    if (group && group->enabled()) group->Arrange(own);
    for (size_t i = 0; i < object.childCount(); ++i) LayoutTree(*object.GetChild(i), own);
    // After the children, so the content's rectangle is current.
    if (scroll && scroll->enabled()) scroll->ClampContent();
}

void RectTransform::LayoutIn(const Rect& parentRect) {
    GameObject* object = gameObject();
    if (Canvas* canvas = object->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        canvas->PlaceRoot();
        rect_ = Canvas::ReferenceRect();
        lastWritten_ = transform().localPosition();
        lastParent_ = object->parent();
        written_ = true;
        return;
    }
    const Span span = AnchorSpan(parentRect, anchorMin_, anchorMax_);
    const Vector2 reference = AnchorReference(span, pivot_);
    const Vector3 local = transform().localPosition();
    const bool moved = local.x != lastWritten_.x || local.y != lastWritten_.y || object->parent() != lastParent_;
    // Once laid out, the Transform is the truth for where the widget is: tweens and SetParent
    // move it there, and the anchored position follows.
    if (written_ && moved) anchoredPosition_ = local.xy() - reference;
    const Vector2 size = (span.max - span.min) + sizeDelta_;
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    const Vector3 next{reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, local.z};
    if (next != local) transform().localPosition(next);
    lastWritten_ = next;
    lastParent_ = object->parent();
    written_ = true;
}

void RectTransform::SyncFromTransform() const {
    if (!written_ || !gameObject()) return;
    const Vector3 local = transform().localPosition();
    const GameObject* parent = gameObject()->parent();
    if (local.x == lastWritten_.x && local.y == lastWritten_.y && parent == lastParent_) return;
    const Span span = AnchorSpan(ParentRectOf(*gameObject()), anchorMin_, anchorMax_);
    anchoredPosition_ = local.xy() - AnchorReference(span, pivot_);
    lastWritten_ = local;
    lastParent_ = parent;
}

Vector2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return anchoredPosition_;
}

void RectTransform::anchoredPosition(Vector2 v) {
    SyncFromTransform();
    anchoredPosition_ = v;
    Changed();
}

void RectTransform::anchorMin(Vector2 v) {
    SyncFromTransform();
    anchorMin_ = v;
    Changed();
}

void RectTransform::anchorMax(Vector2 v) {
    SyncFromTransform();
    anchorMax_ = v;
    Changed();
}

void RectTransform::pivot(Vector2 v) {
    SyncFromTransform();
    pivot_ = v;
    Changed();
}

void RectTransform::sizeDelta(Vector2 v) {
    SyncFromTransform();
    sizeDelta_ = v;
    Changed();
}

Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
    return Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    SyncFromTransform();
    const Vector2 parentSize = ParentRectOf(*gameObject()).size();
    if (axis == Axis::Horizontal) sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    Changed();
}

void RectTransform::PlaceCornerAt(const Rect& parentRect, Vector2 corner) {
    SyncFromTransform();
    const Span span = AnchorSpan(parentRect, anchorMin_, anchorMax_);
    const Vector2 size = SizeIn(parentRect.size());
    anchoredPosition_ = corner + Mul(pivot_, size) - AnchorReference(span, pivot_);
}

void RectTransform::Recalculate() {
    GameObject* object = gameObject();
    if (!object) return;
    LayoutTree(*object, ParentRectOf(*object), true);
}

void RectTransform::Changed() {
    if (gameObject()) Recalculate();
}

void RectTransform::OnEnable() { LayoutIn(ParentRectOf(*gameObject())); }

Rect RectTransform::GetWorldRect() const {
    const Transform& t = transform();
    const Vector3 corners[4] = {{rect_.xMin(), rect_.yMin()},
                                {rect_.xMax(), rect_.yMin()},
                                {rect_.xMin(), rect_.yMax()},
                                {rect_.xMax(), rect_.yMax()}};
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector3& c : corners) {
        const Vector3 w = t.TransformPoint(c);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return Rect::MinMax(lo, hi);
}

std::optional<Rect> ScreenRectOf(const GameObject* object) {
    if (!object || object->isDestroyed()) return std::nullopt;
    if (const RectTransform* rt = object->GetComponent<RectTransform>()) {
        Canvas::UpdateLayouts();
        const Rect world = rt->GetWorldRect();
        return Rect::MinMax(Canvas::CanvasToScreen(world.min()), Canvas::CanvasToScreen(world.max()));
    }
    if (const SpriteRenderer* sprite = object->GetComponent<SpriteRenderer>()) {
        const Camera* camera = Camera::main();
        const std::optional<Rect> bounds = sprite->bounds();
        if (!camera || !bounds) return std::nullopt;
        const Vector3 lo = camera->WorldToScreenPoint({bounds->xMin(), bounds->yMin(), 0});
        const Vector3 hi = camera->WorldToScreenPoint({bounds->xMax(), bounds->yMax(), 0});
        return Rect::MinMax(lo.xy(), hi.xy());
    }
    return std::nullopt;
}

ENGINE_REGISTER_TYPE_AS(RectTransform, "RectTransform");

}  // namespace engine
