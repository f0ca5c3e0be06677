/*
 * Computes the easing curves and ties each enumerator to its name and function through one table.
 * Lookups by enumerator or by name scan that table, and the codec uses them to turn content into
 * an Ease. The functions keep no state. Most InOut curves are built from two half-size pieces that
 * meet at (0.5, 0.5).
 */
#include "engine/anim/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace Easing {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the Back curves overshoot: InBack dips to about -0.1 near t = 0.42, and OutBack
// mirrors that above 1.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

struct Entry {
    Ease ease;
    std::string_view name;
    Function function;
};

// Rows are matched by their ease field, so their order is free. An enumerator without a row would
// silently run, and be saved, as OutQuad.
constexpr std::array kTable{
    Entry{Ease::Linear, "Linear", Linear},
    Entry{Ease::InSine, "InSine", InSine},
    Entry{Ease::OutSine, "OutSine", OutSine},
    Entry{Ease::InOutSine, "InOutSine", InOutSine},
    Entry{Ease::InQuad, "InQuad", InQuad},
    Entry{Ease::OutQuad, "OutQuad", OutQuad},
    Entry{Ease::InOutQuad, "InOutQuad", InOutQuad},
    Entry{Ease::InCubic, "InCubic", InCubic},
    Entry{Ease::OutCubic, "OutCubic", OutCubic},
    Entry{Ease::InOutCubic, "InOutCubic", InOutCubic},
    Entry{Ease::InQuart, "InQuart", InQuart},
    Entry{Ease::OutQuart, "OutQuart", OutQuart},
    Entry{Ease::InOutQuart, "InOutQuart", InOutQuart},
    Entry{Ease::InExpo, "InExpo", InExpo},
    Entry{Ease::OutExpo, "OutExpo", OutExpo},
    Entry{Ease::InOutExpo, "InOutExpo", InOutExpo},
    Entry{Ease::InCirc, "InCirc", InCirc},
    Entry{Ease::OutCirc, "OutCirc", OutCirc},
    Entry{Ease::InOutCirc, "InOutCirc", InOutCirc},
    Entry{Ease::InBack, "InBack", InBack},
    Entry{Ease::OutBack, "OutBack", OutBack},
    Entry{Ease::InOutBack, "InOutBack", InOutBack},
    Entry{Ease::InElastic, "InElastic", InElastic},
    Entry{Ease::OutElastic, "OutElastic", OutElastic},
    Entry{Ease::InOutElastic, "InOutElastic", InOutElastic},
    Entry{Ease::InBounce, "InBounce", InBounce},
    Entry{Ease::OutBounce, "OutBounce", OutBounce},
    Entry{Ease::InOutBounce, "InOutBounce", InOutBounce},
};

}  // namespace

float Linear(float t) { return t; }

float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float OutSine(float t) { return std::sin(t * kPi / 2); }
float InOutSine(float t) { return -(std::cos(kPi * t) - 1) / 2; }

float InQuad(float t) { return t * t; }
float OutQuad(float t) { return t * (2 - t); }
// The second half mirrors the first: 0.25 gives 0.125 and 0.75 gives 0.875.
float InOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
    // The Out form is the In form turned around, with u as the time left: at 0.5 it gives 1 -
    // 0.125 = 0.875.
    float u = 1 - t;
    return 1 - u * u * u;
}
float InOutCubic(float t) {
    if (t < 0.5f) return 4 * t * t * t;
    float u = 1 - t;
    return 1 - 4 * u * u * u;
}

float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) {
    float u = 1 - t;
    return 1 - u * u * u * u;
}
float InOutQuart(float t) {
    if (t < 0.5f) return 8 * t * t * t * t;
    float u = 1 - t;
    return 1 - 8 * u * u * u * u;
}

// The exponential curves are exact at the ends instead of off by 2^-10.
float InExpo(float t) { return t <= 0 ? 0 : t >= 1 ? 1 : std::pow(2.0f, 10 * t - 10); }
float OutExpo(float t) { return t >= 1 ? 1 : t <= 0 ? 0 : 1 - std::pow(2.0f, -10 * t); }
float InOutExpo(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Both branches reach 0.5 in the middle, since 2^0 / 2 = (2 - 2^0) / 2. At 0.25 the result is
    // 2^-5 / 2 = 0.015625.
    return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}

// The max keeps the square root from returning NaN when t is slightly above 1. The other circular
// curves guard theirs the same way.
float InCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float OutCirc(float t) {
    float u = t - 1;
    return std::sqrt(std::max(0.0f, 1 - u * u));
}
float InOutCirc(float t) {
    if (t < 0.5f) return (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t))) / 2;
    // u falls from 1 to 0 over the second half, so the root grows from 0 to 1 and the result from
    // 0.5 to 1.
    float u = -2 * t + 2;
    return (std::sqrt(std::max(0.0f, 1 - u * u)) + 1) / 2;
}

float InBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
float OutBack(float t) {
    float u = t - 1;
    return 1 + u * u * ((kBack + 1) * u + kBack);
}
float InOutBack(float t) {
    if (t < 0.5f) {
        // u runs from 0 to 1 in this half and from -1 to 0 in the next.
        float u = 2 * t;
        return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
    }
    float u = 2 * t - 2;
    return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
}

float InElastic(float t) {
    // The formula gives about -0.0005 at 0, so the ends are returned exactly.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}
float OutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}
float InOutElastic(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float c = 2 * kPi / 4.5f;
    // At the middle the sine's angle is -1.125 * 80 = -90 degrees, so both halves give 0.5 there.
    if (t < 0.5f) return -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2;
    return std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
}

float OutBounce(float t) {
    // Four parabolas with the same curvature. As n = d * d, the first reaches 1 at t = 1 / d. Each
    // later one shifts t to its own lowest point and adds that point's height: t = 0.5 becomes
    // -1/22, giving 0.015625 + 0.75 = 0.765625.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
// The bounce run backwards and upside down.
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InOutBounce(float t) { return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }

Function Of(Ease ease) {
    for (const Entry& e : kTable)
        if (e.ease == ease) return e.function;
    return OutQuad;
}

std::string_view Name(Ease ease) {
    for (const Entry& e : kTable)
        if (e.ease == ease) return e.name;
    return "OutQuad";
}

// Matches the exact spelling, case included, and leaves out untouched when nothing matches.
bool Parse(std::string_view name, Ease& out) {
    for (const Entry& e : kTable) {
        if (e.name == name) {
            out = e.ease;
            return true;
        }
    }
    return false;
}

}  // namespace Easing

bool FieldCodec<Ease>::Read(const Json& j, Ease& out, LoadContext& ctx) {
    if (j.is_string()) {
        if (Easing::Parse(j.get<std::string>(), out)) return true;
        ctx.Error("unknown ease \"" + j.get<std::string>() + "\"");
        return false;
    }
    if (j.is_number_integer()) {
        int v = j.get<int>();
        // Integers follow the declaration order of Ease, 0 to 27, so 5 is OutQuad. A new last
        // enumerator must replace InOutBounce here, and inserting one earlier changes what stored
        // numbers mean. Numbers out of range fall through to the error below.
        if (v >= 0 && v <= static_cast<int>(Ease::InOutBounce)) {
            out = static_cast<Ease>(v);
            return true;
        }
    }
    ctx.Error("expected an ease name such as \"OutQuad\"");
    return false;
}

}  // namespace engine
