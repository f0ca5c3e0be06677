#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

/// A collider's shape in world space (for UI objects: canvas space), as the queries see it.
struct WorldShape2D {
    enum class Kind : uint8_t { Box, Circle };
    Kind kind = Kind::Box;
    Vector2 centre;
    Vector2 halfSize;        ///< Box: half width and height along its own axes
    float cos = 1, sin = 0;  ///< Box: its rotation
    float radius = 0;        ///< Circle

    bool Contains(Vector2 point) const;
    bool Overlaps(const WorldShape2D& other) const;
    /// Distance along `direction` (unit length) from `origin` to the shape, 0 when the origin
    /// is inside; false when the ray misses within `maxDistance`.
    bool Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance) const;
};

/// Base of the 2D colliders: a shape placed by its object's world transform plus `offset`.
/// Colliders of inactive objects and disabled colliders touch nothing and are not found.
class Collider2D : public Component {
public:
    Vector2 offset{0, 0};
    bool isTrigger = false;

    Collider2D();
    ~Collider2D() override;
    static void Describe(TypeBuilder<Collider2D>& b);

    /// The shape in world space now.
    virtual WorldShape2D WorldShape() const = 0;
    /// Whether the world point lies inside (edges included).
    bool OverlapPoint(Vector2 point) const { return WorldShape().Contains(point); }
    bool IsTouching(const Collider2D& other) const { return WorldShape().Overlaps(other.WorldShape()); }
    /// Unique for the run; orders contacts.
    uint64_t colliderId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// The world centre of the shape and the world scale and rotation it takes.
    Vector2 WorldCentre() const;

private:
    uint64_t id_;
};

}  // namespace engine
