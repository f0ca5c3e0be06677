#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

/// Position (with z for depth), rotation about z in degrees and scale, relative to the parent.
/// World values compose down the hierarchy: scale and rotation apply to x and y; z adds up.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    Vector3 localPosition() const { return localPosition_; }
    void localPosition(Vector3 p) { localPosition_ = p; }
    float localRotation() const { return localRotation_; }
    void localRotation(float degrees) { localRotation_ = degrees; }
    Vector3 localScale() const { return localScale_; }
    void localScale(Vector3 s) { localScale_ = s; }

    /// World position.
    Vector3 position() const;
    void position(Vector3 world);
    /// World rotation in degrees.
    float rotation() const;
    /// World scale (the product of the scales up the hierarchy).
    Vector3 lossyScale() const;

    /// Maps a point in this transform's local space to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    GameObject* gameObject() const { return owner_; }
    const Transform* parent() const;

private:
    GameObject* owner_;
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
