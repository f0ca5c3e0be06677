/*
 * Runs a short particle effect built from ordinary UI widgets. OnEnable creates the pieces with a
 * random size, colour and launch, and Update moves, turns and fades them. The end of the lifetime
 * and OnDisable both go through Clear, which destroys the widgets. The random values come from one
 * generator kept in the component, so the order of the Next01 calls decides how a burst looks.
 */
#include "game/battle/ConfettiBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr float kGravity = -1900;  // canvas units per second squared
constexpr float kDrag = 0.9f;      // share of speed kept per second
constexpr float kPi = 3.14159265f;

}  // namespace

void ConfettiBurst::Describe(engine::TypeBuilder<ConfettiBurst>& t) {
    t.Field("pieceCount", &ConfettiBurst::pieceCount)
        .Field("lifetime", &ConfettiBurst::lifetime)
        .Field("origin", &ConfettiBurst::origin)
        .Field("colors", &ConfettiBurst::colors);
}

// Returns a value from 0 up to but not including 1: the top 24 bits of the product, divided by
// 2^24, fit a float exactly. The state must start nonzero, because zero would stay zero.
float ConfettiBurst::Next01() {
    // xorshift64*: cosmetic draws that leave the game's random source alone.
    random_ ^= random_ >> 12;
    random_ ^= random_ << 25;
    random_ ^= random_ >> 27;
    return static_cast<float>((random_ * 2685821657736338717ull) >> 40) / 16777216.0f;
}

void ConfettiBurst::OnEnable() {
    // Pieces left from an earlier enable go first, so bursts do not pile up.
    Clear();
    age_ = 0;
    engine::Scene* scene = gameObject()->scene();
    if (!scene) return;
    const engine::SpritePtr white = engine::Sprite::Load("UI/white");
    for (int i = 0; i < pieceCount; ++i) {
        engine::GameObject* widget = scene->CreateObject("Piece", gameObject());
        auto* rect = widget->AddComponent<engine::RectTransform>();
        // Both anchors sit at the parent's lower-left corner, the corner `origin` is measured
        // from.
        rect->anchorMin({0, 0});
        rect->anchorMax({0, 0});
        const float size = 14 + 16 * Next01();
        rect->sizeDelta({size, size * (0.45f + 0.4f * Next01())});
        auto* image = widget->AddComponent<engine::Image>();
        image->sprite(white);
        image->raycastTarget(false);
        // A draw of 0.5 with five colours picks index 2; the modulo keeps the index below the
        // colour count.
        if (!colors.empty()) image->color(colors[static_cast<size_t>(Next01() * colors.size()) % colors.size()]);
        // From 0.15 to 0.85 of pi, about 27 to 153 degrees, so each piece starts upwards.
        const float angle = kPi * (0.15f + 0.7f * Next01());
        const float speed = 900 + 900 * Next01();
        Piece piece;
        piece.widget.Reset(widget);
        piece.position = origin + engine::Vector2{(Next01() - 0.5f) * 160, 0};
        piece.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        piece.spin = (Next01() - 0.5f) * 720;
        piece.flutter = Next01() * 2 * kPi;
        rect->anchoredPosition(piece.position);
        pieces_.push_back(piece);
    }
}

void ConfettiBurst::OnDisable() { Clear(); }

void ConfettiBurst::Clear() {
    for (Piece& piece : pieces_)
        if (engine::GameObject* widget = piece.widget.Get()) engine::Runtime::Destroy(widget);
    pieces_.clear();
}

void ConfettiBurst::Update() {
    if (pieces_.empty()) return;
    const float dt = engine::Time::deltaTime();
    age_ += dt;
    if (age_ >= lifetime) {
        Clear();
        return;
    }
    // Raising the drag to `dt` makes the slowdown independent of frame rate: two half steps keep
    // the same share as one whole step.
    const float keep = std::pow(kDrag, dt);
    // Opaque until the last 0.6 seconds: with a lifetime of 2.6 the fade begins at age 2.0 and is
    // at 0.5 by 2.3.
    const float fade = std::clamp((lifetime - age_) / 0.6f, 0.0f, 1.0f);
    for (Piece& piece : pieces_) {
        engine::GameObject* widget = piece.widget.Get();
        // A piece whose widget was destroyed elsewhere is no longer moved, but stays in the list
        // until Clear.
        if (!widget) continue;
        piece.velocity.y += kGravity * dt;
        piece.velocity = piece.velocity * keep;
        // Falling confetti drifts from side to side.
        piece.position =
            piece.position + piece.velocity * dt + engine::Vector2{std::sin(age_ * 6 + piece.flutter) * 60 * dt, 0};
        piece.angle += piece.spin * dt;
        if (auto* rect = widget->GetComponent<engine::RectTransform>())
            rect->anchoredPositionForNextLayout(piece.position);
        widget->transform().localRotation(piece.angle);
        if (auto* image = widget->GetComponent<engine::Image>()) {
            engine::Color c = image->color();
            c.a = fade;
            image->color(c);
        }
    }
}
