#pragma once

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

/// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. Used to carry a widget's
/// local-to-canvas transform down the hierarchy without walking back up for every node.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    /// Translate(position) * Rotate(degrees) * Scale(scale), the order Transform applies them.
    static Affine2 TRS(Vector2 position, float degrees, Vector2 scale) {
        float cs = 1, sn = 0;
        if (degrees != 0) {
            float r = degrees * 3.14159265358979f / 180.0f;
            cs = std::cos(r);
            sn = std::sin(r);
        }
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    static constexpr Affine2 Translation(Vector2 p) { return {1, 0, 0, 1, p.x, p.y}; }

    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr float Determinant() const { return a * d - b * c; }
    /// The inverse map applied to `p`; false when the map is degenerate (a zero scale).
    bool ApplyInverse(Vector2 p, Vector2& out) const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return false;
        float x = p.x - tx, y = p.y - ty;
        out = {(d * x - c * y) / det, (-b * x + a * y) / det};
        return true;
    }
};

}  // namespace engine
