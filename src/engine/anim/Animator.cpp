/*
 * Plays keyframed clips on an object and its descendants. Enabled animators sit in one shared
 * list, which a single frame system walks, advancing each by the frame's delta time. Play selects
 * a clip, resets the time and sizes one binding per track; each step then resolves those bindings,
 * samples the tracks and writes the values to the targets. Enabling starts the default state
 * unless an earlier one should resume, and disabling takes the animator off the list.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AlphaTarget.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

constexpr int kAnimatorSystemOrder = 10;

/// Enabled animators in the order they were enabled.
struct AnimatorList {
    ComponentRegistry<Animator> items;
    bool systemAdded = false;
};

AnimatorList& L() {
    static AnimatorList list;
    return list;
}

void StepAll() {
    const float dt = Time::deltaTime();
    L().items.ForEach([dt](Animator& a) { a.Advance(dt); });
}

void Add(Animator* a) {
    AnimatorList& list = L();
    // The system is registered once, when the first animator is enabled. A second registration
    // would advance every animator twice a frame.
    if (!list.systemAdded) {
        list.systemAdded = true;
        Runtime::AddSystem(FramePhase::Animate, StepAll, kAnimatorSystemOrder);
    }
    list.items.Add(a);
}

void Remove(Animator* a) { L().items.Remove(a); }

}  // namespace

void AnimatorState::Describe(TypeBuilder<AnimatorState>& b) {
    b.Field("name", &AnimatorState::name).Field("clip", &AnimatorState::clip).Field("speed", &AnimatorState::speed);
}

void Animator::Describe(TypeBuilder<Animator>& b) {
    b.Field("clips", &Animator::clips)
        .Field("states", &Animator::states)
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed)
        .Method("Play", &Animator::Play);
}

// The result points into clips, so it is good only until that vector changes. With duplicate names
// the first one wins.
const AnimationClip* Animator::FindClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

const AnimatorState* Animator::FindState(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::HasState(const std::string& stateName) const {
    // Must make the same choice between clips and states as Play does, or it would approve names
    // that Play rejects.
    return states.empty() ? FindClip(stateName) != nullptr : FindState(stateName) != nullptr;
}

void Animator::Play(const std::string& stateName) {
    const AnimationClip* clip = nullptr;
    float stateSpeed = 1;
    if (states.empty()) {
        clip = FindClip(stateName);
        if (!clip) {
            Log::Warning("Animator on " + (gameObject() ? gameObject()->Path() : std::string("?")) +
                         ": no state named " + stateName);
            return;
        }
    } else {
        const AnimatorState* state = FindState(stateName);
        if (!state) {
            Log::Warning("Animator on " + (gameObject() ? gameObject()->Path() : std::string("?")) +
                         ": no state named " + stateName);
            return;
        }
        stateSpeed = state->speed;
        // A state without a clip, or with a missing one, still becomes current. Its clip index is
        // then -1 and Advance does nothing.
        if (!state->clip.empty()) {
            clip = FindClip(state->clip);
            if (!clip) Log::Warning("Animator state " + stateName + " names a missing clip " + state->clip);
        }
    }
    currentState_ = stateName;
    currentClip_ = clip ? static_cast<int>(clip - clips.data()) : -1;
    stateSpeed_ = stateSpeed;
    time_ = 0;
    // Apply compares this count to notice that a callback has called Play in the middle of its
    // loop, even for the same state.
    ++plays_;
    played_ = true;
    rewindOnEnable_ = false;
    // Fresh bindings make every path resolve again and let each track warn once more.
    bindings_.assign(clip ? clip->tracks.size() : 0, Binding{});
}

const AnimationClip* Animator::GetCurrentClip() const {
    // clips is public and may have shrunk since Play, so the index is checked on each use.
    return currentClip_ >= 0 && currentClip_ < static_cast<int>(clips.size()) ? &clips[currentClip_] : nullptr;
}

float Animator::GetCurrentClipLength() const {
    const AnimationClip* clip = GetCurrentClip();
    return clip ? clip->length : 0;
}

void Animator::OnEnable() {
    // A Play made before the first enable is kept, as is the state of a component that was merely
    // disabled. If the default name is unknown, Play leaves played_ unset and the next enable
    // tries again.
    if (!played_ || rewindOnEnable_) {
        std::string first = !defaultState.empty() ? defaultState
                            : !states.empty()     ? states.front().name
                            : !clips.empty()      ? clips.front().name
                                                  : std::string();
        if (!first.empty()) Play(first);
    }
    Add(this);
}

void Animator::OnDisable() {
    Remove(this);
    // A disabled component pauses; an object leaving the hierarchy starts over when it returns.
    if (gameObject() && !gameObject()->activeInHierarchy()) rewindOnEnable_ = true;
}

bool Animator::Resolve(const AnimationTrack& track, Binding& binding) {
    // While the object reference holds, the cached answer stands, including a failed search for an
    // alpha component, which is not repeated until the next Play. A missing object is looked up
    // again on every step, so a child created later is picked up.
    if (binding.resolved && binding.object) {
        return track.property != AnimatedProperty::Alpha || binding.alpha;
    }
    binding.resolved = true;
    GameObject* target = track.path.empty() ? gameObject() : gameObject()->FindChild(track.path);
    binding.object = target;
    if (target && track.property == AnimatedProperty::Alpha) binding.alpha = AlphaAccess::Find(target);
    bool ok = target && (track.property != AnimatedProperty::Alpha || binding.alpha);
    if (!ok && !binding.warned) {
        // Since failed lookups repeat each step, this flag keeps the log to one warning per track
        // and Play.
        binding.warned = true;
        const AnimationClip* clip = GetCurrentClip();
        Log::Warning("Animator on " + gameObject()->Path() + ", clip " + (clip ? clip->name : std::string()) + ": " +
                     (target ? "no alpha to drive on " : "no object at ") + track.path);
    }
    return ok;
}

void Animator::Advance(float seconds) {
    if (!GetCurrentClip()) return;
    time_ += seconds * speed * stateSpeed_;
    Apply();
}

void Animator::Apply() {
    const unsigned plays = plays_;
    const AnimationClip& clip = clips[currentClip_];
    float t = time_;
    if (clip.length > 0) {
        t = clip.loop ? std::fmod(time_, clip.length) : std::min(time_, clip.length);
        // fmod keeps the sign of the time, so a looping clip played backwards needs the shift:
        // time -0.25 with length 1 becomes 0.75. time_ itself is not wrapped.
        if (t < 0) t += clip.length;
    } else {
        // A clip without length is sampled at its start, which also avoids fmod by zero.
        t = 0;
    }
    // A callback run by SetActive can destroy this animator. The reference is tested before any
    // member is touched again.
    Ref<Component> self(this);
    // The bindings were sized at Play, so tracks added to the clip since then are skipped until
    // the next Play.
    for (size_t i = 0; i < clip.tracks.size() && i < bindings_.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        if (!Resolve(track, bindings_[i])) continue;
        GameObject* target = bindings_[i].object.Get();
        float v[3];
        int n = track.Sample(t, v);
        if (n == 0) continue;
        Transform& tr = target->transform();
        switch (track.property) {
            case AnimatedProperty::LocalPosition: {
                Vector3 p = tr.localPosition();
                tr.localPosition({v[0], v[1], n >= 3 ? v[2] : p.z});
                break;
            }
            case AnimatedProperty::LocalScale: {
                Vector3 s = tr.localScale();
                // A single component scales x and y alike and leaves z: value 2 on (1, 1, 1) gives
                // (2, 2, 1).
                if (n == 1)
                    tr.localScale({v[0], v[0], s.z});
                else
                    tr.localScale({v[0], v[1], n >= 3 ? v[2] : s.z});
                break;
            }
            case AnimatedProperty::Rotation: tr.localRotation(v[0]); break;
            case AnimatedProperty::Alpha: AlphaAccess::Set(*bindings_[i].alpha.Get(), v[0]); break;
            case AnimatedProperty::Active: {
                bool active = v[0] >= 0.5f;
                // Setting only on a change keeps the activation callbacks from running on every
                // step.
                if (target->activeSelf() != active) {
                    target->SetActive(active);
                    // Switching objects runs their callbacks, which may disable or replace this animator.
                    if (!self || !isActiveAndEnabled() || plays != plays_) return;
                }
                break;
            }
        }
    }
}
}  // namespace engine
