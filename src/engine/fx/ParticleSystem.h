#pragma once

#include <cstdint>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/fx/FloatRange.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

template <class T>
class TypeBuilder;

/// Emits, moves and draws short-lived particles. Emission runs in cycles of `duration` seconds
/// (repeated when `looping`): `burstCount` particles at the start of each cycle and
/// `rateOverTime` per second through it. Particles fly from a circle of `radius` around the
/// object in a cone `spreadAngle` degrees wide about `direction` (degrees, 90 = up), fall with
/// `gravity` and fade from `startColor` towards `endColor` when `colorOverLifetime` is on.
/// Simulated at FramePhase::Animate by scaled time while the object is active and the
/// component enabled; random draws come from a generator seeded from engine::Random at each
/// Play, so a run is repeatable. Drawn in the world by sorting order (WorldDrawable); sizes are
/// world units.
class ParticleSystem : public Component, public WorldDrawable {
public:
    struct Particle {
        Vector2 position;  ///< local to the object, or world with `worldSpace`
        Vector2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
    };

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    Color startColor = Color::White();
    bool colorOverLifetime = false;
    Color endColor{1, 1, 1, 0};
    /// Multiplies the start size over the particle's life (0..1); no keys: constant.
    AnimationCurve sizeOverLifetime;
    float rateOverTime = 10;
    int burstCount = 0;
    int maxParticles = 1000;
    float direction = 90;
    float spreadAngle = 25;
    float radius = 0;
    Vector2 gravity{0, 0};
    /// Particles stay where they were emitted when the object moves.
    bool worldSpace = false;
    /// Null: plain squares of the particle's colour.
    SpritePtr sprite;

    static void Describe(TypeBuilder<ParticleSystem>& b);

    /// Starts emitting from the start of a cycle, with every descendant system when
    /// `withChildren`. A system that is playing goes on unchanged.
    void Play(bool withChildren);
    void Play() { Play(true); }
    /// Stops emitting (with descendants); live particles finish their lives.
    void Stop(bool withChildren);
    void Stop() { Stop(true); }
    /// Removes every live particle (with descendants).
    void Clear(bool withChildren = true);
    /// Between Play and Stop, and after a last cycle until its particles are gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    /// Advances by `seconds`: ages and moves particles, then emits (the Animate step).
    void Simulate(float seconds);

    int sortingOrder() const override { return sortingOrder_; }
    void sortingOrder(int order) { sortingOrder_ = order; }
    void Draw(const Camera& camera, DrawList& list) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaySelf();
    void Emit(int count);
    float Random01();
    std::vector<ParticleSystem*> WithChildren(bool withChildren);

    int sortingOrder_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;
    uint64_t rng_ = 0x9E3779B97F4A7C15ull;
    std::vector<Particle> particles_;
};

}  // namespace engine
