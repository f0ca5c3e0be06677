#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class T>
class TypeBuilder;

/// The layout rectangle of a widget, relative to its parent's rectangle, in canvas units
/// (the 1080 x 1920 reference canvas). The anchors are fractions of the parent's rectangle;
/// `sizeDelta` is the size beyond the anchors' span; `anchoredPosition` places the pivot
/// relative to the anchor point that the pivot picks between the anchors.
///
/// It drives its object's Transform: the local position is the pivot's offset from the
/// parent's pivot, so the world position of a widget is its pivot in canvas units (origin at
/// the canvas's lower-left corner). Moving the Transform (a tween, SetParent) moves the widget:
/// the anchored position follows.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    static void Describe(TypeBuilder<RectTransform>& type);

    Vector2 anchorMin() const { return anchorMin_; }
    void anchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void anchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void pivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void anchoredPosition(Vector2 v);
    /// Sets the anchored position and leaves the placing to the next layout pass: for widgets
    /// moved every frame whose place nothing reads before the frame is laid out.
    void anchoredPositionForNextLayout(Vector2 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void sizeDelta(Vector2 v);
    /// Makes the rectangle `size` long on `axis` without moving the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in the object's own space (the pivot at the origin), canvas units.
    Rect rect() const { return rect_; }
    /// The box around the rectangle in world space (canvas units), rotation and scale included.
    Rect GetWorldRect() const;

    /// Recomputes this rectangle and those below it from the parent's rectangle now.
    void Recalculate();

    /// Whether widgets below this one are cut to its rectangle (a scroll view's viewport).
    bool clipsChildren() const { return clipsChildren_; }
    void clipsChildren(bool clip) { clipsChildren_ = clip; }

    void OnEnable() override;

    // Layout plumbing used by the canvas layout pass and layout groups.
    /// The rectangle, in the parent's space, that `object`'s children lay out in.
    static Rect ParentRectOf(const GameObject& object);
    /// Lays out `object` and its active descendants within `parentRect` (the parent's rectangle).
    static void LayoutTree(GameObject& object, const Rect& parentRect, bool evenIfInactive = false);
    /// Lays out what changed in `object`'s subtree since the last pass, as the object's layout
    /// flags say (see GameObject::MarkLayoutDirty), or with `everything` all of it.
    static void LayoutChanged(GameObject& object, const Rect& parentRect, bool everything = false);
    /// How many objects have been laid out so far (each own rectangle computed counts once).
    static uint64_t LayoutSteps();
    /// This rectangle's size within a parent rectangle of size `parentSize`.
    Vector2 SizeIn(Vector2 parentSize) const;
    /// Places the rectangle so that its lower-left corner lies at `corner` of the parent rectangle.
    void PlaceCornerAt(const Rect& parentRect, Vector2 corner);
    /// Takes in a move of the Transform made since the last layout (a tween, a SetParent).
    void SyncFromTransform() const;

private:
    /// Lays out `object` when its flags, a changed parent (`parentChanged`) or `everything`
    /// ask for it, and then the children that need it.
    static void Visit(GameObject& object, const Rect& parentRect, bool parentChanged, bool everything,
                      bool evenIfInactive);
    void LayoutIn(const Rect& parentRect);
    void Changed();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};

    Rect rect_{-50, -50, 100, 100};
    mutable Vector3 lastWritten_{};
    mutable const GameObject* lastParent_ = nullptr;
    bool written_ = false;
    bool clipsChildren_ = false;
};

/// The screen rectangle (pixels, origin lower-left) of a widget, or of a sprite through the
/// main camera; nothing for an object that is neither.
std::optional<Rect> ScreenRectOf(const GameObject* object);

}  // namespace engine
