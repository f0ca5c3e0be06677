#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/FieldCodec.h"

namespace engine {

/// What a clip track drives on its target object.
enum class AnimatedProperty : uint8_t {
    LocalPosition,  ///< keys [t, x, y] (z kept) or [t, x, y, z]
    LocalScale,     ///< keys [t, s] (x and y), [t, x, y] or [t, x, y, z]
    Rotation,       ///< local z rotation in degrees, keys [t, degrees]
    Active,         ///< the object's active flag, keys [t, 0 or 1], held until the next key
    Alpha,          ///< the alpha of the object's image, sprite renderer or canvas group, keys [t, a]
};

/// One key of a track: a time in seconds and one to three values.
struct TrackKey {
    float time = 0;
    float values[3] = {0, 0, 0};
    uint8_t count = 1;
};

/// Keys of one property of one object, found by its path relative to the animator's object
/// ("" is the animator's own object, "Body/Arm" a descendant).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<TrackKey> keys;  // sorted by time

    /// The values at `time`, linear between keys and held outside them (Active: held from each
    /// key to the next). Writes `count` values to `out`; returns that count (0 without keys).
    int Sample(float time, float out[3]) const;
};

/// A named animation: tracks over `length` seconds, played once or looped.
struct AnimationClip {
    std::string name;
    float length = 0;  ///< seconds; read as the time of the last key when content leaves it out
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    /// The time of the last key of any track.
    float LastKeyTime() const;
};

std::string_view AnimatedPropertyName(AnimatedProperty property);

/// `{"name": "Idle", "length": 1, "loop": true, "tracks": [{"path": "Body",
/// "property": "localPosition", "keys": [[0, 0, 0], [1, 0, 10]]}]}`. Properties: localPosition,
/// localScale, rotation, active, alpha.
template <>
struct FieldCodec<AnimationClip> {
    static bool Read(const Json& j, AnimationClip& out, LoadContext& ctx);
    static Json Write(const AnimationClip& v, const SaveContext& ctx);
};

}  // namespace engine
