#pragma once

namespace engine {

class Camera;
struct DrawList;

/// Something a component draws in world space through the main camera (sprites, particles).
/// RenderFrame finds every enabled component that implements it on an active object and draws
/// them by sorting order, lowest first, ties in hierarchy order, before any canvas.
class WorldDrawable {
public:
    virtual ~WorldDrawable() = default;
    /// Larger draws later (on top).
    virtual int sortingOrder() const = 0;
    /// Appends this frame's commands for `camera` to `list` (pixels of list.width x list.height).
    virtual void Draw(const Camera& camera, DrawList& list) = 0;
};

}  // namespace engine
