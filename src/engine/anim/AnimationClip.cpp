/*
 * Reads animation clips from JSON, writes them back, and computes a track's values at a given
 * time. Reading validates each field and sorts the keys of every track by time; Sample and
 * LastKeyTime depend on that order, so code that builds tracks by hand must sort them too. The
 * property table supplies both the names used in JSON and the number of values a key may have.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {
namespace {

struct PropertyInfo {
    AnimatedProperty property;
    std::string_view name;
    uint8_t minValues, maxValues;
};

// The counts leave out the key's time, so a localPosition key is a list of 3 or 4 numbers. A new
// property needs a row here to be readable by name.
constexpr PropertyInfo kProperties[] = {
    {AnimatedProperty::LocalPosition, "localPosition", 2, 3},
    {AnimatedProperty::LocalScale, "localScale", 1, 3},
    {AnimatedProperty::Rotation, "rotation", 1, 1},
    {AnimatedProperty::Active, "active", 1, 1},
    {AnimatedProperty::Alpha, "alpha", 1, 1},
};

const PropertyInfo* InfoOf(AnimatedProperty p) {
    for (const auto& info : kProperties)
        if (info.property == p) return &info;
    return nullptr;
}

const PropertyInfo* InfoNamed(std::string_view name) {
    for (const auto& info : kProperties)
        if (info.name == name) return &info;
    return nullptr;
}

bool ReadTrack(const Json& j, AnimationTrack& track, LoadContext& ctx) {
    // The comma expression reports the error and then yields false, so each failed check leaves in
    // one statement.
    if (!j.is_object()) return ctx.Error("a track is {\"path\", \"property\", \"keys\"}"), false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "path" && it.key() != "property" && it.key() != "keys")
            return ctx.Error("a track has no field \"" + it.key() + "\""), false;
    }
    if (j.contains("path")) {
        if (!j["path"].is_string()) return ctx.Error("track path must be a string"), false;
        track.path = j["path"].get<std::string>();
    }
    if (!j.contains("property") || !j["property"].is_string())
        return ctx.Error("a track needs a property (localPosition, localScale, rotation, active, alpha)"), false;
    const PropertyInfo* info = InfoNamed(j["property"].get<std::string>());
    if (!info) return ctx.Error("unknown track property \"" + j["property"].get<std::string>() + "\""), false;
    track.property = info->property;
    if (!j.contains("keys") || !j["keys"].is_array()) return ctx.Error("a track needs a list of keys"), false;
    track.keys.clear();
    for (const Json& k : j["keys"]) {
        float v[4] = {0, 0, 0, 0};
        // One is added to both limits for the time in front: [0.5, 10, 20] becomes time 0.5, count
        // 2 and values 10, 20, 0.
        if (!ReadFloats(k, v, 1u + info->minValues, 1u + info->maxValues, ctx)) return false;
        TrackKey key;
        key.time = v[0];
        key.count = static_cast<uint8_t>(k.size() - 1);
        std::copy(v + 1, v + 4, key.values);
        track.keys.push_back(key);
    }
    // A stable sort keeps keys of equal time in their written order, which lets two keys at one
    // time make a jump.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const TrackKey& a, const TrackKey& b) { return a.time < b.time; });
    return true;
}

}  // namespace

std::string_view AnimatedPropertyName(AnimatedProperty property) {
    const PropertyInfo* info = InfoOf(property);
    // Reading does not accept "?", so a property outside the table cannot make the round trip
    // through JSON.
    return info ? info->name : "?";
}

int AnimationTrack::Sample(float time, float out[3]) const {
    if (keys.empty()) return 0;
    auto copy = [&](const TrackKey& k) {
        std::copy(k.values, k.values + 3, out);
        return static_cast<int>(k.count);
    };
    // These two exits also guarantee that the search below finds a key on both sides of the time.
    if (time <= keys.front().time) return copy(keys.front());
    if (time >= keys.back().time) return copy(keys.back());
    // Finds the first key later than the time. With keys at 0, 1, 1 and 2, sampling at 1 starts
    // from the second key at 1, so the later of the pair takes effect.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const TrackKey& k) { return t < k.time; });
    const TrackKey& k0 = *(next - 1);
    const TrackKey& k1 = *next;
    // An active flag has no halfway value, so the earlier key holds; the time comparison keeps a
    // zero span out of the division below.
    if (property == AnimatedProperty::Active || k1.time <= k0.time) return copy(k0);
    // With keys of value 10 at 1 s and 20 at 3 s, time 1.5 gives s = 0.25 and a value of 12.5.
    float s = (time - k0.time) / (k1.time - k0.time);
    for (int i = 0; i < 3; ++i) out[i] = k0.values[i] + (k1.values[i] - k0.values[i]) * s;
    // Only values present in both keys count as sampled, although all three slots of out were
    // written.
    return std::min(k0.count, k1.count);
}

float AnimationClip::LastKeyTime() const {
    // Starting from 0 gives 0 for a clip without keys and never a negative time.
    float last = 0;
    for (const auto& t : tracks)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    return last;
}

bool FieldCodec<AnimationClip>::Read(const Json& j, AnimationClip& out, LoadContext& ctx) {
    if (!j.is_object()) return ctx.Error("a clip is {\"name\", \"length\", \"loop\", \"tracks\"}"), false;
    // Clears whatever the caller passed in; after a failed read, out may hold part of the new
    // clip.
    out = AnimationClip();
    bool hasLength = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "name") {
            if (!v.is_string()) return ctx.Error("clip name must be a string"), false;
            out.name = v.get<std::string>();
        } else if (key == "length") {
            if (!v.is_number() || v.get<float>() < 0)
                return ctx.Error("clip length must be a number of seconds"), false;
            out.length = v.get<float>();
            hasLength = true;
        } else if (key == "loop") {
            if (!v.is_boolean()) return ctx.Error("clip loop must be true or false"), false;
            out.loop = v.get<bool>();
        } else if (key == "tracks") {
            if (!v.is_array()) return ctx.Error("clip tracks must be a list"), false;
            out.tracks.resize(v.size());
            for (size_t i = 0; i < v.size(); ++i)
                if (!ReadTrack(v[i], out.tracks[i], ctx)) return false;
        } else {
            return ctx.Error("a clip has no field \"" + key + "\""), false;
        }
    }
    if (out.name.empty()) return ctx.Error("a clip needs a name"), false;
    // Done after the loop because the length may be missing or the tracks may come later, and it
    // needs the sorted keys.
    if (!hasLength) out.length = out.LastKeyTime();
    return true;
}

Json FieldCodec<AnimationClip>::Write(const AnimationClip& v, const SaveContext&) {
    Json tracks = Json::array();
    for (const auto& t : v.tracks) {
        Json keys = Json::array();
        for (const auto& k : t.keys) {
            Json key = Json::array({k.time});
            // Only the values in use are written, so a key read with two values is written with
            // two and keeps its count when read again.
            for (int i = 0; i < k.count; ++i) key.push_back(k.values[i]);
            keys.push_back(std::move(key));
        }
        tracks.push_back(
            {{"path", t.path}, {"property", std::string(AnimatedPropertyName(t.property))}, {"keys", keys}});
    }
    return {{"name", v.name}, {"length", v.length}, {"loop", v.loop}, {"tracks", std::move(tracks)}};
}

}  // namespace engine
