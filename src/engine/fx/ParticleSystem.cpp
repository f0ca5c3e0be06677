/*
 * Runs particle systems from emission to drawing. Enabled systems sit in one shared list, and a
 * single step function, added to the Animate phase by the first system enabled, calls Simulate on
 * those with work to do. Simulate ages, moves and removes particles before it emits new ones, and
 * Draw turns the survivors into draw commands. Play arms the emission state and reseeds the
 * generator; Stop only ends emission, while disabling also discards the particles.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

constexpr int kParticleSystemOrder = 20;
constexpr float kDegToRad = std::numbers::pi_v<float> / 180;

/// Enabled systems in enable order.
struct SystemList {
    ComponentRegistry<ParticleSystem> items;
    bool systemAdded = false;
};

SystemList& L() {
    static SystemList list;
    return list;
}

void StepAll() {
    const float dt = Time::deltaTime();
    // Most systems of a scene sit idle most of the time: nothing to move, nothing to emit.
    L().items.ForEach([dt](ParticleSystem& p) {
        // A stopped system is still stepped while it has particles, so that they can finish their
        // lives.
        if (p.isPlaying() || p.particleCount() > 0) p.Simulate(dt);
    });
}

// Turns counter-clockwise with y up: {1, 0} by 90 degrees becomes {0, 1}.
Vector2 Rotate(Vector2 v, float degrees) {
    if (degrees == 0) return v;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// The casts select the overloads without arguments, so Play and Stop called through the registry
// also reach descendant systems.
void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& b) {
    b.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("direction", &ParticleSystem::direction)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("radius", &ParticleSystem::radius)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("worldSpace", &ParticleSystem::worldSpace)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("sortingOrder", &ParticleSystem::sortingOrder_)
        .Method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play))
        .Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop));
}

std::vector<ParticleSystem*> ParticleSystem::WithChildren(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

// Does nothing while playing_ is set, which includes the time after a last cycle when particles
// are still alive. After Stop it restarts the cycle and keeps any live particles. The final "| 1"
// makes the seed non-zero, because a xorshift state of zero would stay zero.
void ParticleSystem::PlaySelf() {
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    burstDue_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    // One draw from the game's generator per play keeps the game's own draws independent of
    // how many particles a frame happens to emit.
    rng_ = static_cast<uint64_t>(Random::Range(1, 0x7fffffff)) * 0x9E3779B97F4A7C15ull | 1;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : WithChildren(withChildren)) p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* p : WithChildren(withChildren)) {
        p->playing_ = false;
        p->emitting_ = false;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : WithChildren(withChildren)) p->particles_.clear();
}

// The top 24 bits of the product are divided by 2^24. A float holds 24 bits exactly, so the result
// lies in 0..1 and cannot round up to 1.
float ParticleSystem::Random01() {
    // xorshift64*: small, fast and the same on every platform.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    return static_cast<float>((rng_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1 << 24);
}

void ParticleSystem::Emit(int count) {
    // Particles beyond the limit are dropped, not postponed: with 995 alive of 1000, a request for
    // 20 emits 5.
    count = std::min(count, maxParticles - particleCount());
    if (count <= 0) return;
    const Transform& t = transform();
    const float worldRotation = worldSpace ? t.rotation() : 0;
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The spread is centred on direction: 90 with a spread of 25 gives angles from 77.5 up to
        // 102.5.
        float angle = direction + (Random01() - 0.5f) * spreadAngle;
        float speed = startSpeed.At(Random01());
        Vector2 heading = Rotate({1, 0}, angle);
        Vector2 local{0, 0};
        if (radius > 0) {
            // The square root spreads the points evenly over the disc's area; without it they
            // would crowd the centre. A draw of 0.25 lands at half the radius.
            float r = radius * std::sqrt(Random01());
            local = Rotate({r, 0}, Random01() * 360);
        }
        // The lower bound keeps lifetime above zero, since Draw divides by it.
        p.lifetime = std::max(1e-3f, startLifetime.At(Random01()));
        p.size = startSize.At(Random01());
        // World-space particles take the object's position and rotation once, here; its scale
        // affects where they start but not their speed. Local ones are transformed anew at each
        // Draw.
        if (worldSpace) {
            p.position = t.TransformPoint({local.x, local.y, 0}).xy();
            p.velocity = Rotate(heading, worldRotation) * speed;
        } else {
            p.position = local;
            p.velocity = heading * speed;
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (!playing_ && particles_.empty()) return;
    if (seconds < 0) seconds = 0;
    for (Particle& p : particles_) {
        p.age += seconds;
        // Velocity changes before position, so this step's gravity already affects this step's
        // movement.
        p.velocity = p.velocity + gravity * seconds;
        p.position = p.position + p.velocity * seconds;
    }
    // Removing the dead before emitting frees their places under maxParticles. New particles are
    // added after this loop, so they first age and move in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_ && emitting_) {
        if (burstDue_) {
            burstDue_ = false;
            Emit(burstCount);
        }
        // Keeps the cycle length above zero for the fmod below.
        const float cycle = std::max(duration, 1e-3f);
        // A system that does not loop emits only for the rest of its cycle: at 4.75 of 5 seconds,
        // a step of 0.5 counts as 0.25. A looping one uses the whole step, as the next cycle
        // follows at once.
        float emitFor = std::min(seconds, cycle - cycleTime_);
        float cycleEnd = cycleTime_ + seconds;
        emitCarry_ += rateOverTime * (looping ? seconds : std::max(0.0f, emitFor));
        // Only whole particles are emitted and the fraction is carried over: 2.75 emits 2 and
        // leaves 0.75, so low rates still work at high frame rates.
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
        if (cycleEnd >= cycle) {
            if (looping) {
                // Time past the end counts towards the new cycle: 5.25 with a duration of 5
                // continues at 0.25. Its burst comes with the next Simulate call.
                cycleTime_ = std::fmod(cycleEnd, cycle);
                burstDue_ = true;
            } else {
                cycleTime_ = cycle;
                emitting_ = false;
            }
        } else {
            cycleTime_ = cycleEnd;
        }
    }
    // A system that does not loop counts as playing until its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Draw(const Camera& camera, DrawList& list) {
    if (particles_.empty()) return;
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    // Only the x scale affects size; height follows from the picture's aspect ratio, and the
    // absolute value keeps mirrored objects visible.
    const float sizeScale = std::fabs(scale.x);
    const float ppu = camera.PixelsPerUnit();
    const auto& picture = sprite ? sprite->picture() : nullptr;
    const float aspect = picture && picture->width > 0 ? static_cast<float>(picture->height) / picture->width : 1.0f;
    const float z = t.position().z;
    for (const Particle& p : particles_) {
        float life = Mathf::Clamp01(p.age / p.lifetime);
        Color color = colorOverLifetime ? Lerp(startColor, endColor, life) : startColor;
        if (color.a <= 0) continue;
        float size = p.size * sizeScale * (sizeOverLifetime.empty() ? 1.0f : sizeOverLifetime.Evaluate(life));
        float w = size * ppu, h = size * aspect * ppu;
        if (w <= 0 || h <= 0) continue;
        Vector3 world =
            worldSpace ? Vector3{p.position.x, p.position.y, z} : t.TransformPoint({p.position.x, p.position.y, 0});
        Vector2 at = camera.WorldToPixel(world);
        // The margin is the full width and height, not half, so a rotated square, whose corners
        // reach about 0.71 of its width, is not dropped while still partly on screen.
        if (at.x + w < 0 || at.y + h < 0 || at.x - w > list.width || at.y - h > list.height) continue;
        DrawCommand& cmd = list.commands.emplace_back();
        cmd.kind = picture ? DrawCommand::Kind::Picture : DrawCommand::Kind::Rect;
        cmd.picture = picture;
        cmd.dest = {at.x - w / 2, at.y - h / 2, w, h};
        cmd.rotation = worldSpace ? 0 : t.rotation();
        cmd.color = color;
    }
}

void ParticleSystem::OnEnable() {
    SystemList& list = L();
    if (!list.systemAdded) {
        list.systemAdded = true;
        Runtime::AddSystem(FramePhase::Animate, StepAll, kParticleSystemOrder);
    }
    list.items.Add(this);
    // Runs at every enable, not just the first, so re-enabling starts the effect again.
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    L().items.Remove(this);
    playing_ = false;
    emitting_ = false;
    particles_.clear();
}
}  // namespace engine
