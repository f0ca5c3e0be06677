#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;

/// A named state of an animator: the clip it plays (by clip name; empty for a state without
/// one) and a speed factor.
struct AnimatorState {
    std::string name;
    std::string clip;
    float speed = 1;
    static void Describe(TypeBuilder<AnimatorState>& b);
};

/// Plays clips of keyframed tracks on its object and descendants, one named state at a time.
/// Advanced at FramePhase::Animate by scaled time while active and enabled; it writes its
/// tracks every step, so what it animates follows the clip, even after a clip that does not
/// loop has ended (the last values are held). Disabling the component pauses it where it is;
/// deactivating its object rewinds it to the default state when the object comes back.
class Animator : public Component {
public:
    /// The clips, by name.
    std::vector<AnimationClip> clips;
    /// The states; when none are declared every clip is a state of its own name.
    std::vector<AnimatorState> states;
    /// Played when the animator first becomes active (empty: the first state).
    std::string defaultState;
    float speed = 1;

    static void Describe(TypeBuilder<Animator>& b);

    /// Switches to `stateName` from its start (also when it is the current state). An unknown
    /// name logs a warning and changes nothing.
    void Play(const std::string& stateName);
    const std::string& CurrentStateName() const { return currentState_; }
    bool HasState(const std::string& stateName) const;
    /// The clip of the current state, or null (no state, or a state without a clip).
    const AnimationClip* GetCurrentClip() const;
    /// Length in seconds of the current state's clip (0 without one); valid right after Play.
    float GetCurrentClipLength() const;
    /// Seconds played in the current state (scaled by the speeds).
    float CurrentStateTime() const { return time_; }

    /// Advances the current state by `seconds` and writes its tracks (the Animate step).
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Binding {
        Ref<GameObject> object;
        Ref<Component> alpha;
        bool resolved = false;
        bool warned = false;
    };
    const AnimatorState* FindState(const std::string& name) const;
    const AnimationClip* FindClip(const std::string& name) const;
    bool Resolve(const AnimationTrack& track, Binding& binding);
    void Apply();

    std::string currentState_;
    int currentClip_ = -1;  // index into clips: code may add clips after a Play
    float stateSpeed_ = 1;
    float time_ = 0;
    unsigned plays_ = 0;
    bool played_ = false;
    bool rewindOnEnable_ = false;
    std::vector<Binding> bindings_;
};

}  // namespace engine
