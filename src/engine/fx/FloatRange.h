#pragma once

#include "engine/data/FieldCodec.h"

namespace engine {

/// A value drawn anew for each particle between `min` and `max` (equal: a constant).
struct FloatRange {
    float min = 0;
    float max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    /// The value at `t` in 0..1 between the bounds.
    constexpr float At(float t) const { return min + (max - min) * t; }
};

/// A number, or [min, max].
template <>
struct FieldCodec<FloatRange> {
    static bool Read(const Json& j, FloatRange& out, LoadContext& ctx);
    static Json Write(const FloatRange& v, const SaveContext&) {
        return v.min == v.max ? Json(v.min) : Json::array({v.min, v.max});
    }
};

}  // namespace engine
