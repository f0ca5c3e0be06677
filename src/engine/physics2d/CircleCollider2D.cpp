/*
 * Turns a circle collider's radius and its object's transform into a world-space circle.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeRegistry.h"

namespace engine {

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& b) {
    b.Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

WorldShape2D CircleCollider2D::WorldShape() const {
    WorldShape2D s;
    s.kind = WorldShape2D::Kind::Circle;
    s.centre = WorldCentre();
    Vector3 scale = transform().lossyScale();
    // Uneven scale still gives a circle: radius 0.5 at scale (2, -3) becomes 1.5.
    s.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return s;
}
}  // namespace engine
