/*
 * Turns a box collider's size and its object's transform into the world-space rectangle that the
 * shape tests use, computed afresh on each call.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>
#include <numbers>

#include "engine/data/TypeRegistry.h"

namespace engine {

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& b) {
    b.Base<Collider2D>().Field("size", &BoxCollider2D::size);
}

WorldShape2D BoxCollider2D::WorldShape() const {
    WorldShape2D s;
    s.kind = WorldShape2D::Kind::Box;
    s.centre = WorldCentre();
    Vector3 scale = transform().lossyScale();
    // Absolute values keep mirrored objects valid: size 1 at scale -2 gives a half size of 1.
    s.halfSize = {std::fabs(size.x * scale.x) / 2, std::fabs(size.y * scale.y) / 2};
    float radians = transform().rotation() * std::numbers::pi_v<float> / 180;
    s.cos = std::cos(radians);
    s.sin = std::sin(radians);
    return s;
}
}  // namespace engine
