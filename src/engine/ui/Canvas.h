#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class T>
class TypeBuilder;

/// The root of a widget tree. A canvas is laid out on the 1080 x 1920 reference rectangle and
/// shown on the screen with one scale factor, min(width / 1080, height / 1920), centred (the
/// rest is letterbox). Its object sits at the reference centre, so world positions below it
/// are canvas units with the origin at the lower-left corner. Root canvases draw over the
/// world, lowest `sortingOrder` first; a canvas inside another is an ordinary widget.
class Canvas final : public Component {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    static void Describe(TypeBuilder<Canvas>& type);

    int sortingOrder() const { return sortingOrder_; }
    void sortingOrder(int order) { sortingOrder_ = order; }
    /// True when no canvas lies above this one.
    bool isRootCanvas() const;

    /// Screen pixels per canvas unit.
    static float ScaleFactor();
    /// Canvas units (origin lower-left of the reference canvas) to screen pixels (origin
    /// lower-left of the screen), and back.
    static Vector2 CanvasToScreen(Vector2 canvasPoint);
    static Vector2 ScreenToCanvas(Vector2 screenPoint);
    /// The reference rectangle in the canvas object's own space (its centre at the origin).
    static Rect ReferenceRect() {
        return {-kReferenceWidth / 2, -kReferenceHeight / 2, kReferenceWidth, kReferenceHeight};
    }

    /// The active root canvases, in drawing order (sorting order, then hierarchy order).
    static void RootCanvases(std::vector<Canvas*>& out);
    /// Brings every active canvas's layout up to date: rectangles, layout groups, scroll
    /// limits. Only what changed since the last call is laid out again. Runs every frame before
    /// widget input and again when the frame is drawn.
    static void UpdateLayouts();

    /// Puts the canvas object at the reference centre.
    void PlaceRoot();

    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
};

}  // namespace engine
