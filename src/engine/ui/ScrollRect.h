#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

template <class T>
class TypeBuilder;

/// A scroll view: its `content` widget moves inside the `viewport` (by default the scroll
/// view's own rectangle), which clips it. Dragging the pointer moves the content along the
/// enabled axes, kept within bounds: content larger than the viewport cannot leave a gap at
/// either end; smaller content stays put.
class ScrollRect final : public Component {
public:
    static void Describe(TypeBuilder<ScrollRect>& type);

    RectTransform* content() const { return content_.Get(); }
    void content(RectTransform* rt);
    /// The clipping rectangle: the `viewport` field, else the scroll view's own rectangle.
    RectTransform* viewport() const;
    void viewport(RectTransform* rt);
    bool horizontal() const { return horizontal_; }
    void horizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void vertical(bool on) { vertical_ = on; }

    /// Where the view is within the content, 0..1 per axis: (0, 0) shows the content's
    /// lower-left end, (1, 1) its upper-right end.
    Vector2 normalizedPosition() const;
    void normalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void horizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void verticalNormalizedPosition(float y);

    // Pointer drags from the event system; `delta` is the pointer's travel since the drag
    // began, in canvas units.
    void OnBeginDrag();
    void OnDrag(Vector2 delta);
    void OnEndDrag();
    bool isDragging() const { return dragging_; }

    /// Moves the content back within bounds (after a layout change).
    void ClampContent();
    /// Flags for the next layout pass the enabled scroll views whose content or viewport lies
    /// outside their own subtree: a change there does not lead the pass to them by itself.
    static void FlagOutsideViews();

    ~ScrollRect() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
    };
    /// The viewport's and the content's rectangles in the viewport's space; false without content.
    bool ViewAndContent(Bounds& view, Bounds& content) const;
    /// How far the content must move (viewport space) to be within bounds after moving by `delta`.
    Vector2 ClampOffset(const Bounds& view, const Bounds& content, Vector2 delta) const;
    /// Moves the content by `delta` given in viewport space.
    void MoveContent(Vector2 delta);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool dragging_ = false;
    Vector2 dragStart_{};
};

}  // namespace engine
