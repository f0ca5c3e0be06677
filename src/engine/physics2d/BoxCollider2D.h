#pragma once

#include "engine/physics2d/Collider2D.h"

namespace engine {

/// A rectangle of `size` (local units, scaled and turned with its object) centred on `offset`.
/// Content fields: "offset", "size", "isTrigger".
class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1, 1};

    static void Describe(TypeBuilder<BoxCollider2D>& b);
    WorldShape2D WorldShape() const override;
};

}  // namespace engine
