#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

/// An orthographic camera over the x/y plane: it shows `orthographicSize`
/// world units above and below its position, and as much to the sides as the screen's aspect
/// allows. Screen points are pixels with the origin at the lower-left corner; their z is the
/// distance in front of the camera.
class Camera final : public Component {
public:
    static void Describe(TypeBuilder<Camera>& type);

    /// The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main();
    /// Every enabled camera, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    float orthographicSize() const { return orthographicSize_; }
    void orthographicSize(float halfHeight) { orthographicSize_ = halfHeight > 0 ? halfHeight : orthographicSize_; }
    Color backgroundColor() const { return backgroundColor_; }
    void backgroundColor(Color c) { backgroundColor_ = c; }
    /// Screen width over height.
    float aspect() const;
    /// Screen pixels per world unit.
    float PixelsPerUnit() const;

    /// A screen point (pixels, origin lower-left; z = distance in front of the camera) to world:
    /// world.z = camera.z + screen.z.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// A world point to screen pixels; z = world.z - camera.z.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// A world point to draw-list pixels (origin top-left, y down).
    Vector2 WorldToPixel(Vector3 world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5;
    Color backgroundColor_{0.96f, 0.92f, 0.95f, 1};
};

}  // namespace engine
