/*
 * Builds, evaluates, edits and serialises keyframed float curves. The constructor sorts the keys
 * by time and AddKey inserts in order, so the binary searches in Evaluate and AddKey can rely on
 * that order. The factory functions are two-key curves whose tangents give the wanted shape. On
 * load, the codec parses every key into a temporary list before it replaces the output curve, so a
 * failed read leaves the old curve in place.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys with equal times keep their given order, which lets a curve jump: just
    // before that time it heads for the first of them, and from that time on it leaves from the
    // last.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The two early returns leave a time strictly inside the keys, so the first later key exists
    // and has a key before it.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    float s = (time - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Cubic Hermite weights over s in 0..1. Tangents are slopes per unit of time, hence the factor
    // dt on them below. For EaseInOut(0, 0, 1, 1) at 0.25, h01 = -0.03125 + 0.1875 = 0.15625,
    // which is the result.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
    auto at =
        std::lower_bound(keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
    } else {
        // insert may reallocate, so its returned iterator has to replace the old one before the
        // index is computed.
        at = keys_.insert(at, key);
    }
    return static_cast<int>(at - keys_.begin());
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope falls back to 0. For (0, 0) to (2, 10) the
    // slope is 5.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

namespace {

bool ReadKey(const Json& j, Keyframe& key, LoadContext& ctx) {
    if (j.is_array()) {
        float v[4] = {0, 0, 0, 0};
        if (!ReadFloats(j, v, 2, 4, ctx)) return false;
        key = {v[0], v[1], v[2], v[3]};
        return true;
    }
    if (!j.is_object()) return ctx.Error("a curve key is [time, value, inTangent, outTangent] or an object"), false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        float* target = it.key() == "time"         ? &key.time
                        : it.key() == "value"      ? &key.value
                        : it.key() == "inTangent"  ? &key.inTangent
                        : it.key() == "outTangent" ? &key.outTangent
                                                   : nullptr;
        // A misspelt field fails the load instead of silently leaving a default.
        if (!target) return ctx.Error("a curve key has no field \"" + it.key() + "\""), false;
        if (!it.value().is_number()) return ctx.Error("curve key field " + it.key() + " must be a number"), false;
        *target = it.value().get<float>();
    }
    if (!j.contains("time") || !j.contains("value")) return ctx.Error("a curve key needs a time and a value"), false;
    return true;
}

}  // namespace

bool FieldCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = AnimationCurve();
        return true;
    }
    const Json* list = &j;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "keys") return ctx.Error("a curve has no field \"" + it.key() + "\""), false;
        if (!j.contains("keys")) return ctx.Error("a curve needs \"keys\""), false;
        list = &j["keys"];
    }
    if (!list->is_array()) return ctx.Error("expected a curve: {\"keys\": [[time, value], ...]}"), false;
    // Keys start zeroed, so tangents missing from an object key stay 0.
    std::vector<Keyframe> keys(list->size());
    for (size_t i = 0; i < list->size(); ++i)
        if (!ReadKey((*list)[i], keys[i], ctx)) return false;
    out = AnimationCurve(std::move(keys));
    return true;
}

Json FieldCodec<AnimationCurve>::Write(const AnimationCurve& v, const SaveContext&) {
    Json keys = Json::array();
    // Four numbers are written per key, zero tangents included.
    for (const Keyframe& k : v.keys()) keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
    return Json{{"keys", std::move(keys)}};
}

}  // namespace engine
