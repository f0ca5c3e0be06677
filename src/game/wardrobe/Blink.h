#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class SpriteRenderer;
}  // namespace engine

/// Closes a character's eyes for a moment every few seconds: the object's sprite renderer shows
/// the closed-eye picture for the character's skin ("Skin/Blink/<n>", following the sprite of
/// `body`, "Skin/<n>") for `closedSeconds`, then hides again. The gaps between blinks follow a
/// fixed jitter of their own, so the game's seeded random draws are never touched.
class Blink : public engine::Component {
public:
    /// Seconds before the first blink.
    float firstBlink = 2.0f;
    /// Shortest and longest gap between two blinks.
    float minGap = 3.0f;
    float maxGap = 5.0f;
    /// How long the eyes stay closed.
    float closedSeconds = 0.12f;
    /// The renderer whose skin picture names the closed eyes.
    engine::Ref<engine::SpriteRenderer> body;

    static void Describe(engine::TypeBuilder<Blink>& t);

    void Start() override;
    void Update() override;

    /// True while the eyes are shut.
    bool Closed() const { return closed_; }

private:
    void Show(bool closed);
    float NextGap();

    float untilNext_ = 0;
    float closedLeft_ = 0;
    int count_ = 0;
    bool closed_ = false;
};
