/*
 * Times the animation load of a busy scene with Google Benchmark, once for the tween step alone
 * and once for a whole frame. Both benchmarks clear the runtime and the tweens, build the same
 * load in the active scene, run one untimed frame and then repeat steps of 1/60 s in the timed
 * loop. They share the engine's global scene and tween list, so each clears both again when it
 * ends.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/AlphaTarget.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

struct Faded : engine::Component, engine::AlphaTarget {
    float alpha = 1;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
};

engine::AnimationClip Bob(const std::string& name) {
    engine::AnimationClip clip;
    clip.name = name;
    clip.length = 1;
    clip.loop = true;
    engine::AnimationTrack move{"", engine::AnimatedProperty::LocalPosition, {}};
    move.keys = {{0, {0, 0, 0}, 2}, {0.5f, {0, 30, 0}, 2}, {1, {0, 0, 0}, 2}};
    // The track paths must match the names Populate gives the children, Body and Body/Glow, so a
    // rename has to be made in both places.
    engine::AnimationTrack scale{"Body", engine::AnimatedProperty::LocalScale, {}};
    scale.keys = {{0, {1, 0, 0}, 1}, {0.5f, {1.1f, 0, 0}, 1}, {1, {1, 0, 0}, 1}};
    engine::AnimationTrack turn{"Body", engine::AnimatedProperty::Rotation, {}};
    turn.keys = {{0, {-5, 0, 0}, 1}, {0.5f, {5, 0, 0}, 1}, {1, {-5, 0, 0}, 1}};
    engine::AnimationTrack fade{"Body/Glow", engine::AnimatedProperty::Alpha, {}};
    // The other tracks end on their starting value and loop without a jump; this one ends at 0.2
    // and starts again from 1.
    fade.keys = {{0, {1, 0, 0}, 1}, {1, {0.2f, 0, 0}, 1}};
    clip.tracks = {move, scale, turn, fade};
    return clip;
}

/// 300 endless tweens (moves, local moves, vertical moves, scales and fades) and 20 animators
/// of four tracks each, as a busy result screen has.
void Populate() {
    engine::Scene* scene = engine::Runtime::ActiveScene();
    for (int i = 0; i < 300; ++i) {
        engine::GameObject* o = scene->CreateObject("Tweened" + std::to_string(i));
        float f = static_cast<float>(i);
        // 300 objects over five cases give 60 tweens of each kind.
        switch (i % 5) {
            case 0: engine::Tween::Move(o, {f, -f, 0}, 1.5f).SetLoops(-1, engine::LoopType::Yoyo); break;
            case 1: engine::Tween::LocalMove(o, {-f, f, 0}, 0.8f).SetLoops(-1); break;
            case 2: engine::Tween::LocalMoveY(o, -265, 0.5f).SetLoops(-1, engine::LoopType::Yoyo); break;
            case 3:
                engine::Tween::Scale(o, 1.045f, 0.5f).SetEase(engine::Ease::OutBack).SetLoops(-1, engine::LoopType::Yoyo);
                break;
            // Fade works on a component rather than the object, so the object first gets a Faded
            // to hold its alpha.
            case 4: engine::Tween::Fade(o->AddComponent<Faded>(), 0, 1.5f).SetLoops(-1, engine::LoopType::Yoyo); break;
        }
    }
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* o = scene->CreateObject("Animated" + std::to_string(i));
        engine::GameObject* body = scene->CreateObject("Body", o);
        scene->CreateObject("Glow", body)->AddComponent<Faded>();
        auto* animator = o->AddComponent<engine::Animator>();
        animator->clips = {Bob("Idle")};
        animator->Play("Idle");
    }
}

// The tween engine's own step over 300 running tweens.
void BM_TweenStep300(benchmark::State& state) {
    engine::Runtime::Reset();
    engine::Tween::KillAll();
    Populate();
    // Keeps the one-off work of the first frame out of the measurement.
    engine::Runtime::Frame(1.0f / 60);
    for (auto _ : state) engine::Tween::Step(1.0f / 60);
    // Read before the clean-up; a value below 300 would mean that tweens ended during the run.
    state.counters["tweens"] = static_cast<double>(engine::Tween::ActiveCount());
    engine::Runtime::Reset();
    engine::Tween::KillAll();
}
BENCHMARK(BM_TweenStep300)->Unit(benchmark::kMicrosecond);

// A whole frame of the loop (starts, updates, sequences, the animate step of tweens, animators
// and particles) with 300 tweens and 20 animators running.
void BM_FrameWith300TweensAnd20Animators(benchmark::State& state) {
    // Log lines written to stderr inside the loop would be counted as frame time.
    engine::Log::SetEchoToStderr(false);
    engine::Runtime::Reset();
    engine::Tween::KillAll();
    Populate();
    engine::Runtime::Frame(1.0f / 60);
    for (auto _ : state) engine::Runtime::Frame(1.0f / 60);
    state.counters["tweens"] = static_cast<double>(engine::Tween::ActiveCount());
    engine::Runtime::Reset();
    engine::Tween::KillAll();
}
BENCHMARK(BM_FrameWith300TweensAnd20Animators)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
