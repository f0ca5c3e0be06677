#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

/// A circle of `radius` (local units, scaled by the larger world scale axis) centred on
/// `offset`. Content fields: "offset", "radius", "isTrigger".
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    static void Describe(TypeBuilder<CircleCollider2D>& b);
    WorldShape2D WorldShape() const override;
};

}  // namespace engine
