#pragma once

#include <string>
#include <string_view>

#include "engine/data/FieldCodec.h"

namespace engine {

/// The easing curves of tweens. Content names them by their enumerator ("OutQuad").
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Pure easing functions of normalised time: each maps 0 to 0 and 1 to 1. Inputs outside 0..1
/// are not clamped here; the tween step clamps once before calling.
namespace Easing {
float Linear(float t);
float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InQuart(float t);
float OutQuart(float t);
float InOutQuart(float t);
float InExpo(float t);
float OutExpo(float t);
float InOutExpo(float t);
float InCirc(float t);
float OutCirc(float t);
float InOutCirc(float t);
float InBack(float t);
float OutBack(float t);
float InOutBack(float t);
float InElastic(float t);
float OutElastic(float t);
float InOutElastic(float t);
float InBounce(float t);
float OutBounce(float t);
float InOutBounce(float t);

using Function = float (*)(float);
/// The function of `ease`.
Function Of(Ease ease);
/// `ease` applied to `t`.
inline float Evaluate(Ease ease, float t) { return Of(ease)(t); }

/// The enumerator's name ("OutQuad").
std::string_view Name(Ease ease);
/// The ease named `name`; false when there is none.
bool Parse(std::string_view name, Ease& out);
}  // namespace Easing

/// Eases are written by name ("InOutSine"); their integer value is accepted too.
template <>
struct FieldCodec<Ease> {
    static bool Read(const Json& j, Ease& out, LoadContext& ctx);
    static Json Write(const Ease& v, const SaveContext&) { return std::string(Easing::Name(v)); }
};

}  // namespace engine
