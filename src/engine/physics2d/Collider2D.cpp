/*
 * Holds the geometry behind the 2D colliders and ties their lifetime to Physics2D. Derived
 * colliders supply a WorldShape2D, and the point, overlap and ray tests work on that shape alone,
 * moving points into a box's own frame where one is involved. Enabling registers a collider;
 * disabling or destroying it unregisters it.
 */
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics2d/Physics2D.h"

namespace engine {
namespace {

uint64_t nextColliderId = 0;

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

/// `p` in the box's own frame (relative to its centre, unrotated).
Vector2 ToLocal(const WorldShape2D& box, Vector2 p) {
    Vector2 d = p - box.centre;
    // Rotates by the opposite of the box's angle, which undoes its rotation.
    return {d.x * box.cos + d.y * box.sin, -d.x * box.sin + d.y * box.cos};
}

bool CircleInBox(const WorldShape2D& box, Vector2 centre, float radius) {
    Vector2 local = ToLocal(box, centre);
    // Clamping gives the box point nearest to the centre; a centre inside the box is its own
    // nearest point, so the distance is 0. For half size (2, 1), centre (3, 0) and radius 1, the
    // nearest point is (2, 0) and the shapes just touch.
    Vector2 nearest{std::clamp(local.x, -box.halfSize.x, box.halfSize.x),
                    std::clamp(local.y, -box.halfSize.y, box.halfSize.y)};
    Vector2 d = local - nearest;
    return Dot(d, d) <= radius * radius;
}

/// Separating axis test of two rotated rectangles.
bool BoxesOverlap(const WorldShape2D& a, const WorldShape2D& b) {
    // Opposite sides are parallel, so two side directions per box are enough. One axis with a gap
    // proves the boxes apart.
    const Vector2 axes[4] = {{a.cos, a.sin}, {-a.sin, a.cos}, {b.cos, b.sin}, {-b.sin, b.cos}};
    Vector2 d = b.centre - a.centre;
    for (const Vector2& axis : axes) {
        // Half the length of the box's shadow on the axis.
        auto extent = [&](const WorldShape2D& s) {
            return s.halfSize.x * std::fabs(Dot({s.cos, s.sin}, axis)) +
                   s.halfSize.y * std::fabs(Dot({-s.sin, s.cos}, axis));
        };
        if (std::fabs(Dot(d, axis)) > extent(a) + extent(b)) return false;
    }
    return true;
}

}  // namespace

bool WorldShape2D::Contains(Vector2 point) const {
    if (kind == Kind::Circle) {
        Vector2 d = point - centre;
        return Dot(d, d) <= radius * radius;
    }
    Vector2 local = ToLocal(*this, point);
    return std::fabs(local.x) <= halfSize.x && std::fabs(local.y) <= halfSize.y;
}

bool WorldShape2D::Overlaps(const WorldShape2D& other) const {
    if (kind == Kind::Circle && other.kind == Kind::Circle) {
        Vector2 d = other.centre - centre;
        float r = radius + other.radius;
        return Dot(d, d) <= r * r;
    }
    if (kind == Kind::Box && other.kind == Kind::Box) return BoxesOverlap(*this, other);
    if (kind == Kind::Box) return CircleInBox(*this, other.centre, other.radius);
    return CircleInBox(other, centre, radius);
}

bool WorldShape2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance, float& distance) const {
    if (Contains(origin)) {
        distance = 0;
        return true;
    }
    if (kind == Kind::Circle) {
        Vector2 m = origin - centre;
        // With a unit direction, the distance t solves t² + 2bt + c = 0. The origin is outside
        // here, so b > 0 means heading away and a negative disc means passing by. From (-3, 0)
        // along (1, 0) at radius 1, b = -3, c = 8 and disc = 1, so t = 2.
        float b = Dot(m, direction);
        float c = Dot(m, m) - radius * radius;
        float disc = b * b - c;
        if (b > 0 || disc < 0) return false;
        float t = -b - std::sqrt(disc);
        if (t > maxDistance) return false;
        distance = std::max(0.0f, t);
        return true;
    }
    // Slabs in the box's frame.
    Vector2 o = ToLocal(*this, origin);
    // A direction is only rotated, not shifted by the centre.
    Vector2 d{direction.x * cos + direction.y * sin, -direction.x * sin + direction.y * cos};
    float tMin = 0, tMax = maxDistance;
    const float half[2] = {halfSize.x, halfSize.y};
    const float os[2] = {o.x, o.y};
    const float ds[2] = {d.x, d.y};
    for (int i = 0; i < 2; ++i) {
        // A ray parallel to this pair of sides never crosses them: it misses if it starts outside
        // them, otherwise they set no limit. This also avoids dividing by zero.
        if (std::fabs(ds[i]) < 1e-12f) {
            if (std::fabs(os[i]) > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - os[i]) / ds[i];
        float t2 = (half[i] - os[i]) / ds[i];
        if (t1 > t2) std::swap(t1, t2);
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        // The ray must be within both slabs at once. tMax starts at maxDistance, so a box too far
        // away fails here too.
        if (tMin > tMax) return false;
    }
    distance = tMin;
    return true;
}

Collider2D::Collider2D() : id_(++nextColliderId) {}

// Freed without being disabled first (an object deleted outright): the queries must not see it.
Collider2D::~Collider2D() { Physics2D::Unregister(this); }

void Collider2D::Describe(TypeBuilder<Collider2D>& b) {
    b.Field("offset", &Collider2D::offset).Field("isTrigger", &Collider2D::isTrigger);
}

// The offset passes through the transform, so it turns and scales with the object.
Vector2 Collider2D::WorldCentre() const { return transform().TransformPoint({offset.x, offset.y, 0}).xy(); }

void Collider2D::OnEnable() { Physics2D::Register(this); }

void Collider2D::OnDisable() { Physics2D::Unregister(this); }
}  // namespace engine
