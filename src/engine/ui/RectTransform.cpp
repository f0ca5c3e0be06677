/*
 * Computes widget rectangles from their parents' and keeps anchored positions and Transforms in
 * step. Visit walks the tree from parent to child: LayoutIn places a widget, a layout group may
 * then reposition its children, the children are visited, and a scroll view clamps its content
 * last. rect_ is relative to the widget's own pivot, while the Transform holds the pivot's place
 * in the parent. Other code may move the Transform directly, so the property setters call
 * SyncFromTransform before they change a value.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <typeinfo>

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

// Anchors are fractions of the parent: in a parent at (-100, -50) sized 200 x 100, anchors (0.5,
// 0) and (1, 1) span (0, -50) to (100, 50).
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
    // A plain parent has no rectangle, so the area around it is used, seen from its origin: a left
    // edge at -100 becomes -130 for a parent at x = 30.
    Rect r = ParentRectOf(*parent);
    const Vector3 local = parent->transform().localPosition();
    r.x -= local.x;
    r.y -= local.y;
    return r;
}

namespace {

// Counts the objects whose own placement was recomputed, not the objects visited.
uint64_t layoutSteps = 0;

/// The components the layout pass works with. They are final classes, so an exact type match
/// finds them as a dynamic_cast would, at a fraction of the cost.
struct LayoutParts {
    RectTransform* rt = nullptr;
    Canvas* canvas = nullptr;
    HorizontalLayoutGroup* group = nullptr;
    ScrollRect* scroll = nullptr;
};

LayoutParts PartsOf(const GameObject& object) {
    LayoutParts parts;
    for (const auto& c : object.components()) {
        Component* comp = c.get();
        const std::type_info& type = typeid(*comp);
        if (!parts.rt && SameType(type, typeid(RectTransform)))
            parts.rt = static_cast<RectTransform*>(comp);
        else if (!parts.canvas && SameType(type, typeid(Canvas)))
            parts.canvas = static_cast<Canvas*>(comp);
        else if (!parts.group && SameType(type, typeid(HorizontalLayoutGroup)))
            parts.group = static_cast<HorizontalLayoutGroup*>(comp);
        else if (!parts.scroll && SameType(type, typeid(ScrollRect)))
            parts.scroll = static_cast<ScrollRect*>(comp);
    }
    return parts;
}

}  // namespace

// Treats the starting object as changed and its active descendants as due, whatever their flags
// say.
void RectTransform::LayoutTree(GameObject& object, const Rect& parentRect, bool evenIfInactive) {
    Visit(object, parentRect, true, true, evenIfInactive);
}

void RectTransform::LayoutChanged(GameObject& object, const Rect& parentRect, bool everything) {
    Visit(object, parentRect, false, everything, false);
}

uint64_t RectTransform::LayoutSteps() { return layoutSteps; }

void RectTransform::Visit(GameObject& object, const Rect& parentRect, bool parentChanged, bool everything,
                          bool evenIfInactive) {
    // An object skipped here keeps its flags; becoming active marks it again.
    if (object.isDestroyed() || (!evenIfInactive && !object.activeInHierarchy())) return;
    const uint8_t flags = object.layoutFlags();
    // This skips the whole branch, so a marked object deeper down is reached only if the objects
    // above it carry a flag too.
    if (!everything && !parentChanged && flags == 0) return;
    // Cleared before the work, so that what the work itself changes (a scroll view moving its
    // content) is seen again by the next pass.
    object.ClearLayoutFlags();
    everything = everything || (flags & GameObject::kLayoutSubtree);
    const bool self = everything || parentChanged || (flags & GameObject::kLayoutSelf);
    const LayoutParts parts = PartsOf(object);
    Rect own;
    // Whether the children's parent rectangle (or their places in it) may have changed.
    bool ownChanged = false;
    if (parts.rt) {
        if (self) {
            const Rect before = parts.rt->rect_;
            parts.rt->LayoutIn(parentRect);
            ++layoutSteps;
            // The rectangle is relative to the pivot, so a widget that merely moved compares equal
            // and its children need no new layout on that account.
            ownChanged = !(parts.rt->rect_ == before);
        }
        own = parts.rt->rect_;
    } else if (parts.canvas && parts.canvas->isRootCanvas()) {
        if (self) {
            parts.canvas->PlaceRoot();
            ++layoutSteps;
        }
        own = Canvas::ReferenceRect();
    } else {
        // A plain Transform inside a canvas keeps its parent's area, seen from its own origin.
        own = parentRect;
        const Vector3 local = object.transform().localPosition();
        own.x -= local.x;
        own.y -= local.y;
        if (self) ++layoutSteps;
        // The object's offset may have changed, and with it the area its children see.
        ownChanged = self;
    }
    if (parts.group && parts.group->enabled() && (self || (flags & GameObject::kLayoutChildren))) {
        parts.group->Arrange(own);
        // Arrange stores only anchored positions, so the children must be visited to have their
        // Transforms written.
        ownChanged = true;
    }
    if (ownChanged || everything || (flags & (GameObject::kLayoutBelow | GameObject::kLayoutChildren))) {
        for (size_t i = 0; i < object.childCount(); ++i) Visit(*object.GetChild(i), own, ownChanged, everything, false);
    }
    // After the children, so the content's rectangle is current.
    if (parts.scroll && parts.scroll->enabled()) parts.scroll->ClampContent();
}

void RectTransform::LayoutIn(const Rect& parentRect) {
    GameObject* object = gameObject();
    // A root canvas ignores its anchors. Its position is still recorded, so that a later sync does
    // not take it for a move.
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
    // Stretched anchors make the size follow the parent: a span 200 wide with a size delta of -20
    // gives 180, and a pivot of 0.5 puts the left edge at -90.
    const Vector2 size = (span.max - span.min) + sizeDelta_;
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    const Vector3 next{reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y, local.z};
    if (next != local) transform().PlaceForLayout(next);
    // Remembered so that the next layout can tell this write from a move made by other code.
    lastWritten_ = next;
    lastParent_ = object->parent();
    written_ = true;
}

// Turns a move made on the Transform into an anchored position, using the anchors and pivot still
// in force. Suppose a widget laid out at x = 10 was moved to 50 and then gets a new anchored
// position: without this step LayoutIn would take the 50 for a fresh move and overwrite the new
// value. Before the first layout there is no written position to compare with, so nothing is read.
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

// Only marks the object, so the rectangle and the Transform keep their old values until a layout
// runs.
void RectTransform::anchoredPositionForNextLayout(Vector2 v) {
    SyncFromTransform();
    anchoredPosition_ = v;
    if (gameObject()) gameObject()->MarkLayoutDirty();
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

// The sync has to come first: after the change, a moved position would be converted with the new
// pivot.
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

// Solves SizeIn for the size delta: a width of 150 in a parent 200 wide with anchors 0 to 1 needs
// 150 - 200 = -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    SyncFromTransform();
    const Vector2 parentSize = ParentRectOf(*gameObject()).size();
    if (axis == Axis::Horizontal)
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    Changed();
}

// The inverse of LayoutIn: finds the anchored position that brings the lower-left corner to
// `corner`. It stores the result without calling Changed, because a layout group calls it in the
// middle of a pass that visits the children next.
void RectTransform::PlaceCornerAt(const Rect& parentRect, Vector2 corner) {
    SyncFromTransform();
    const Span span = AnchorSpan(parentRect, anchorMin_, anchorMax_);
    const Vector2 size = SizeIn(parentRect.size());
    anchoredPosition_ = corner + Mul(pivot_, size) - AnchorReference(span, pivot_);
}

// Works on an inactive object too, so a property set while it is hidden still gives a current
// rectangle.
void RectTransform::Recalculate() {
    GameObject* object = gameObject();
    if (!object) return;
    LayoutTree(*object, ParentRectOf(*object), true);
}

void RectTransform::Changed() {
    if (!gameObject()) return;
    // Laid out at once below; the mark is for the parent, whose layout group may place it.
    gameObject()->MarkLayoutDirty();
    Recalculate();
}

// Gives the widget its rectangle as soon as it is enabled, without waiting for a pass; the
// children are not visited here.
void RectTransform::OnEnable() { LayoutIn(ParentRectOf(*gameObject())); }

Rect RectTransform::GetWorldRect() const {
    const Transform& t = transform();
    // All four corners are needed because under rotation the extremes can lie at any of them; the
    // result is the upright box around the widget.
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

// Gives nothing for a null or destroyed object, or for one with neither a widget rectangle nor a
// sprite; the widget rectangle wins when both exist.
std::optional<Rect> ScreenRectOf(const GameObject* object) {
    if (!object || object->isDestroyed()) return std::nullopt;
    if (const RectTransform* rt = object->GetComponent<RectTransform>()) {
        // Layouts are updated before the rectangle is read, so that it reflects recent changes.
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
}  // namespace engine
