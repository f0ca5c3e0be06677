/*
 * Converts points between an object's local space and the world by recursing through the owner's
 * parents. No world value is cached, so a query sees the current local values at the cost of a
 * walk up the hierarchy. Apply scales, rotates and then translates; Unapply undoes these steps in
 * reverse order.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// With scale 2, 90 degrees and translation (5, 0), the point (1, 0) goes to (2, 0), (0, 2) and
// finally (5, 2).
Vector3 Apply(Vector3 p, Vector3 translation, float degrees, Vector3 scale) {
    float x = p.x * scale.x, y = p.y * scale.y;
    if (degrees != 0) {
        float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
        float rx = x * c - y * s;
        y = x * s + y * c;
        x = rx;
    }
    return {x + translation.x, y + translation.y, p.z + translation.z};
}

Vector3 Unapply(Vector3 p, Vector3 translation, float degrees, Vector3 scale) {
    float x = p.x - translation.x, y = p.y - translation.y;
    if (degrees != 0) {
        float c = std::cos(-degrees * kDegToRad), s = std::sin(-degrees * kDegToRad);
        float rx = x * c - y * s;
        y = x * s + y * c;
        x = rx;
    }
    // A zero scale cannot be inverted, so that axis gives 0 instead of dividing by zero.
    return {scale.x != 0 ? x / scale.x : 0, scale.y != 0 ? y / scale.y : 0, p.z - translation.z};
}
}  // namespace

void Transform::Moved() {
    if (owner_) owner_->MarkLayoutDirty();
}

const Transform* Transform::parent() const {
    GameObject* p = owner_ ? owner_->parent() : nullptr;
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Apply(local, localPosition_, localRotation_, localScale_);
    return parent() ? parent()->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes the outermost ancestor first, the reverse of TransformPoint.
    Vector3 inParent = parent() ? parent()->InverseTransformPoint(world) : world;
    return Unapply(inParent, localPosition_, localRotation_, localScale_);
}

Vector3 Transform::position() const { return parent() ? parent()->TransformPoint(localPosition_) : localPosition_; }

void Transform::position(Vector3 world) { localPosition(parent() ? parent()->InverseTransformPoint(world) : world); }

// The sum is not wrapped: 270 under a parent at 180 gives 450.
float Transform::rotation() const { return localRotation_ + (parent() ? parent()->rotation() : 0.0f); }

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    if (const Transform* p = parent()) {
        Vector3 ps = p->lossyScale();
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

}  // namespace engine
