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
    void localPosition(Vector3 p) {
        const bool same = p == localPosition_;
        localPosition_ = p;
        if (!same) Moved();
    }
    float localRotation() const { return localRotation_; }
    void localRotation(float degrees) {
        const bool same = degrees == localRotation_;
        localRotation_ = degrees;
        if (!same) Moved();
    }
    /// Both at once, with one word of the move for the two (objects moved every frame).
    void SetLocalPositionAndRotation(Vector3 p, float degrees) {
        const bool same = p == localPosition_ && degrees == localRotation_;
        localPosition_ = p;
        localRotation_ = degrees;
        if (!same) Moved();
    }
    Vector3 localScale() const { return localScale_; }
    void localScale(Vector3 s) {
        const bool same = s == localScale_;
        localScale_ = s;
        if (!same) Moved();
    }
    /// Sets the local position for the layout pass itself, which needs no word of its own move.
    void PlaceForLayout(Vector3 p) { localPosition_ = p; }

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
    /// Tells the owner's layout that the transform changed.
    void Moved();

    GameObject* owner_;
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
