/*
 * Moves a character's layers by advancing a breath clock and a hop clock each frame and turning
 * them into one lift and one sway angle. Start records where the children rest, and each frame is
 * computed from those positions rather than from the previous frame, so errors don't add up. A
 * negative hopElapsed_ means that no hop is running.
 */
#include "game/wardrobe/IdleLife.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "game/wardrobe/GameManager.h"

namespace {
constexpr float kTwoPi = 6.2831853f;
}

void IdleLife::Describe(engine::TypeBuilder<IdleLife>& t) {
    t.Field("breathSeconds", &IdleLife::breathSeconds)
        .Field("breathRise", &IdleLife::breathRise)
        .Field("swayDegrees", &IdleLife::swayDegrees)
        .Field("hopHeight", &IdleLife::hopHeight)
        .Field("hopSeconds", &IdleLife::hopSeconds)
        .Field("hopOnDress", &IdleLife::hopOnDress)
        .Method("Hop", &IdleLife::Hop);
}

void IdleLife::Start() {
    rest_.clear();
    for (const auto& child : gameObject()->children()) rest_.push_back(child->transform().localPosition());
}

void IdleLife::OnEnable() {
    // The flag is read only on enabling, so a later change takes effect the next time the
    // component is enabled.
    if (hopOnDress) ListenWhileEnabled(GameManager::UpdateDressUpItem.Subscribe(this, &IdleLife::OnItemChanged));
}

void IdleLife::OnItemChanged(int id) {
    if (id != 0) Hop();
}

void IdleLife::Hop() { hopElapsed_ = 0; }

float IdleLife::Lift() const {
    // This form starts at rest and stays at or above it. With the default values the lift is 0 at
    // 0 s, 0.04 at 1.7 s and 0 again at 3.4 s. breathSeconds must not be zero.
    const float breath = breathRise * 0.5f * (1 - std::cos(kTwoPi * time_ / breathSeconds));
    if (hopElapsed_ < 0 || hopElapsed_ >= hopSeconds) return breath;
    // Half a sine wave on top of the breath: by default it peaks at 0.15 after 0.16 s and is back
    // to 0 at 0.32 s.
    return breath + hopHeight * std::sin(3.14159265f * hopElapsed_ / hopSeconds);
}

void IdleLife::Update() {
    const float dt = engine::Time::deltaTime();
    time_ += dt;
    if (hopElapsed_ >= 0) hopElapsed_ = hopElapsed_ + dt >= hopSeconds ? -1 : hopElapsed_ + dt;
    Place();
}

void IdleLife::Place() {
    const float lift = Lift();
    // The sway runs at a different pace from the breath, so the two never look mechanical.
    const float sway = swayDegrees * std::sin(kTwoPi * time_ / (breathSeconds * 1.3f));
    const auto& children = gameObject()->children();
    // Rest positions are matched to children by index. A child added after Start has none and is
    // left where it is.
    const size_t count = std::min(children.size(), rest_.size());
    const engine::Vector3* rest = rest_.data();
    for (size_t i = 0; i < count; ++i) {
        // The same sums as rest + (0, lift, 0), which turn a -0 into +0.
        const engine::Vector3 at{rest[i].x + 0.0f, rest[i].y + lift, rest[i].z + 0.0f};
        children[i]->transform().SetLocalPositionAndRotation(at, sway);
    }
}
