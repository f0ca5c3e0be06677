#pragma once

#include <vector>

#include "engine/data/FieldCodec.h"

namespace engine {

/// One key of a curve: its time, value and the slopes arriving at and leaving it.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    constexpr bool operator==(const Keyframe&) const = default;
};

/// A curve through keys sorted by time, cubic Hermite between neighbours and held at the end
/// values outside the keys. A curve without keys evaluates to 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// The value at `time`.
    float Evaluate(float time) const;
    /// Inserts a key at its time (replacing one at the same time); returns its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    bool operator==(const AnimationCurve&) const = default;

    /// (t0, v0) to (t1, v1) with flat tangents: smoothstep, 3s² − 2s³ between the keys.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

private:
    std::vector<Keyframe> keys_;
};

/// `{"keys": [[time, value, inTangent, outTangent], ...]}` (tangents optional, 0), or keys as
/// objects `{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}`; a bare list of keys is
/// accepted too. null is a curve without keys.
template <>
struct FieldCodec<AnimationCurve> {
    static bool Read(const Json& j, AnimationCurve& out, LoadContext& ctx);
    static Json Write(const AnimationCurve& v, const SaveContext& ctx);
};

}  // namespace engine
