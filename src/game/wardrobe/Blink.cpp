/*
 * Runs a two-state timer that alternates between open and closed eyes. Update counts down one
 * timer at a time, and Show switches the state and the picture together. The closed picture is
 * looked up from the body's sprite at each closing, so a changed skin is picked up by the next
 * blink.
 */
#include "game/wardrobe/Blink.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

/// "Skin/Blink/<n>" for a skin picture "Skin/<n>"; "" when the body shows no skin picture.
std::string ClosedEyesFor(const engine::SpriteRenderer* body) {
    if (!body || !body->sprite()) return "";
    const std::string& path = body->sprite()->path();
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    // "Skin/4" gives "Skin/Blink/4": only the part after the last slash is kept.
    return "Skin/Blink/" + path.substr(slash + 1);
}

}  // namespace

void Blink::Describe(engine::TypeBuilder<Blink>& t) {
    t.Field("firstBlink", &Blink::firstBlink)
        .Field("minGap", &Blink::minGap)
        .Field("maxGap", &Blink::maxGap)
        .Field("closedSeconds", &Blink::closedSeconds)
        .Field("body", &Blink::body);
}

void Blink::Start() {
    untilNext_ = firstBlink;
    Show(false);
}

float Blink::NextGap() {
    // Golden-ratio steps spread the gaps evenly over the range without repeating a pattern.
    const float jitter = std::fmod(0.5f + 0.6180340f * static_cast<float>(count_++), 1.0f);
    // With gaps from 3 to 5 seconds, count 0 gives jitter 0.5 and a gap of 4 seconds; count 1
    // gives about 0.118 and 3.24 seconds.
    return minGap + (maxGap - minGap) * jitter;
}

void Blink::Update() {
    const float dt = engine::Time::deltaTime();
    if (closed_) {
        closedLeft_ -= dt;
        if (closedLeft_ <= 0) {
            Show(false);
            untilNext_ = NextGap();
        }
        return;
    }
    untilNext_ -= dt;
    if (untilNext_ <= 0) {
        closedLeft_ = closedSeconds;
        Show(true);
    }
}

void Blink::Show(bool closed) {
    closed_ = closed;
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer) return;
    const std::string path = closed ? ClosedEyesFor(body.Get()) : "";
    // A null sprite leaves the layer blank, which covers both open eyes and a body without a
    // usable skin path.
    renderer->sprite(path.empty() ? nullptr : engine::Sprite::Load(path));
}
