/*
 * Scrolls by changing the content's anchored position. ViewAndContent measures the view and the
 * content in viewport space, ClampOffset or the normalised-position arithmetic turns those bounds
 * into a viewport-space move, and MoveContent converts the move to the space of the content's
 * parent and applies it. A drag has to begin with OnBeginDrag, which stores the position that
 * OnDrag starts from again on each call. Enabled scroll views also sit in a registry, which
 * FlagOutsideViews walks.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// Slack for float rounding: a gap this small is not corrected, and a hidden length this small is
// not divided by.
constexpr float kEpsilon = 0.001f;

ComponentRegistry<ScrollRect>& Enabled() {
    // Never destroyed: scroll views freed during exit still unregister.
    static ComponentRegistry<ScrollRect>& enabled = *new ComponentRegistry<ScrollRect>;
    return enabled;
}

// A null `rt` counts as below, so an unset content or viewport never causes a flag.
bool IsBelow(const RectTransform* rt, const GameObject* ancestor) {
    if (!rt) return true;
    for (const GameObject* o = rt->gameObject(); o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

/// `delta` given in the space of `from` (a direction, not a point) seen in the space of `to`.
Vector2 DeltaBetween(const Transform* from, const Transform* to, Vector2 delta) {
    // Mapping both ends and subtracting cancels translation and keeps rotation and scale: under a
    // `from` scaled by 2, (10, 0) becomes (20, 0) in world space. A null transform stands for
    // world space.
    Vector3 a{}, b{delta.x, delta.y, 0};
    if (from) {
        a = from->TransformPoint(a);
        b = from->TransformPoint(b);
    }
    if (to) {
        a = to->InverseTransformPoint(a);
        b = to->InverseTransformPoint(b);
    }
    return (b - a).xy();
}

}  // namespace

void ScrollRect::Describe(TypeBuilder<ScrollRect>& type) {
    type.Field("content", &ScrollRect::content_)
        .Field("viewport", &ScrollRect::viewport_)
        .Field("horizontal", &ScrollRect::horizontal_)
        .Field("vertical", &ScrollRect::vertical_)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition);
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::content(RectTransform* rt) {
    content_ = rt;
    if (gameObject()) gameObject()->MarkLayoutDirty();
}

void ScrollRect::viewport(RectTransform* rt) {
    viewport_ = rt;
    // viewport() rather than `rt`, so that clearing the field makes the scroll view's own
    // rectangle clip.
    if (RectTransform* v = viewport()) v->clipsChildren(true);
    if (gameObject()) gameObject()->MarkLayoutDirty();
}

// Unregisters here too, so that FlagOutsideViews cannot reach a destroyed scroll view.
ScrollRect::~ScrollRect() { Enabled().Remove(this); }

void ScrollRect::Awake() {
    if (RectTransform* v = viewport()) v->clipsChildren(true);
}

void ScrollRect::OnEnable() { Enabled().Add(this); }

void ScrollRect::OnDisable() { Enabled().Remove(this); }

void ScrollRect::FlagOutsideViews() {
    Enabled().ForEach([](ScrollRect& scroll) {
        GameObject* object = scroll.gameObject();
        if (!IsBelow(scroll.content_.Get(), object) || !IsBelow(scroll.viewport_.Get(), object))
            object->FlagLayout(GameObject::kLayoutSelf);
    });
}

bool ScrollRect::ViewAndContent(Bounds& view, Bounds& content) const {
    const RectTransform* vp = viewport();
    const RectTransform* c = content_.Get();
    if (!vp || !c) return false;
    const Rect vr = vp->rect();
    view = {vr.min(), vr.max()};
    const Rect cr = c->rect();
    const Transform& ct = c->transform();
    const Transform& vt = vp->transform();
    const Vector2 corners[4] = {cr.min(), {cr.xMax(), cr.yMin()}, {cr.xMin(), cr.yMax()}, cr.max()};
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vector2& corner : corners) {
        // All four corners are mapped because under rotation any of them can be the outermost.
        const Vector3 p = vt.InverseTransformPoint(ct.TransformPoint({corner.x, corner.y, 0}));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as view-sized around its pivot, so it stays put.
    const Vector2 pivot = c->pivot();
    // With a view 300 wide, content 100 wide and pivot 0.5, the excess of 200 adds 100 on each
    // side; with pivot 0 all of it goes to the right.
    const Vector2 excess = (view.max - view.min) - (hi - lo);
    if (excess.x > 0) {
        lo.x -= excess.x * pivot.x;
        hi.x += excess.x * (1 - pivot.x);
    }
    if (excess.y > 0) {
        lo.y -= excess.y * pivot.y;
        hi.y += excess.y * (1 - pivot.y);
    }
    content = {lo, hi};
    return true;
}

Vector2 ScrollRect::ClampOffset(const Bounds& view, const Bounds& content, Vector2 delta) const {
    Vector2 offset{};
    auto axis = [](float viewMin, float viewMax, float contentMin, float contentMax) {
        // A negative minOffset means a gap at the low end, a positive maxOffset one at the high
        // end. For view 0..300 and content 0..500, a delta of 20 gives 20..520 and returns -20; a
        // delta of -250 gives -250..250 and returns 50.
        const float minOffset = viewMin - contentMin;
        const float maxOffset = viewMax - contentMax;
        if (minOffset < -kEpsilon) return minOffset;
        if (maxOffset > kEpsilon) return maxOffset;
        return 0.0f;
    };
    if (horizontal_) offset.x = axis(view.min.x, view.max.x, content.min.x + delta.x, content.max.x + delta.x);
    if (vertical_) offset.y = axis(view.min.y, view.max.y, content.min.y + delta.y, content.max.y + delta.y);
    return offset;
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content_.Get();
    const RectTransform* vp = viewport();
    if (!c || !vp || (delta.x == 0 && delta.y == 0)) return;
    const GameObject* parent = c->gameObject()->parent();
    // Anchored positions are measured in the parent's space, which is world space for content
    // without a parent.
    const Vector2 inParent = DeltaBetween(&vp->transform(), parent ? &parent->transform() : nullptr, delta);
    c->anchoredPosition(c->anchoredPosition() + inParent);
}

Vector2 ScrollRect::normalizedPosition() const {
    Bounds view, content;
    if (!ViewAndContent(view, content)) return {};
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        // With nothing hidden there is no fraction to compute, so the result is just one end or
        // the other.
        if (contentSize - viewSize <= kEpsilon) return viewMin > contentMin ? 1.0f : 0.0f;
        // View 0..300 over content -50..450 hides 200 and gives 50 / 200 = 0.25.
        return (viewMin - contentMin) / (contentSize - viewSize);
    };
    return {axis(view.min.x, view.max.x - view.min.x, content.min.x, content.max.x - content.min.x),
            axis(view.min.y, view.max.y - view.min.y, content.min.y, content.max.y - content.min.y)};
}

void ScrollRect::normalizedPosition(Vector2 position) {
    Bounds view, content;
    if (!ViewAndContent(view, content)) return;
    const Vector2 hidden = (content.max - content.min) - (view.max - view.min);
    // Inverse of the getter: 0.25 with 200 hidden puts the content's low edge 50 below the view's.
    // The position is not limited to 0..1 here, nor are the axis switches consulted.
    const Vector2 wantMin{view.min.x - position.x * hidden.x, view.min.y - position.y * hidden.y};
    MoveContent(wantMin - content.min);
}

// The setter places both axes at once, so the current y fraction is passed back in.
void ScrollRect::horizontalNormalizedPosition(float x) { normalizedPosition({x, normalizedPosition().y}); }

void ScrollRect::verticalNormalizedPosition(float y) { normalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::OnBeginDrag() {
    RectTransform* c = content_.Get();
    if (!c) return;
    dragging_ = true;
    dragStart_ = c->anchoredPosition();
}

void ScrollRect::OnDrag(Vector2 delta) {
    RectTransform* c = content_.Get();
    const RectTransform* vp = viewport();
    if (!dragging_ || !c || !vp) return;
    // `delta` is the whole travel since the drag began, so the content returns to its start first.
    // Travels of 10 and then 25 end at 25, not 35.
    c->anchoredPosition(dragStart_);
    Vector2 move = DeltaBetween(nullptr, &vp->transform(), delta);
    if (!horizontal_) move.x = 0;
    if (!vertical_) move.y = 0;
    Bounds view, content;
    if (!ViewAndContent(view, content)) return;
    // The correction is computed for the content as already moved, so both go in as one step: a
    // move of 40 with only 30 of room becomes 40 - 10.
    MoveContent(move + ClampOffset(view, content, move));
}

void ScrollRect::OnEndDrag() { dragging_ = false; }

void ScrollRect::ClampContent() {
    Bounds view, content;
    if (!content_ || !content_->gameObject()->activeInHierarchy() || !ViewAndContent(view, content)) return;
    // A zero delta asks how far the content is out of bounds where it stands.
    MoveContent(ClampOffset(view, content, {}));
}
}  // namespace engine
