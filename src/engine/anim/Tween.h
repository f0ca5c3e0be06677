#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Easing.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;

/// What a tween drives. Position, LocalPosition and LocalPositionY are one channel: a newer
/// tween of any of them replaces an older one on the same object.
enum class TweenProperty : uint8_t { Position, LocalPosition, LocalPositionY, LocalScale, Alpha, Color, Value };

enum class LoopType : uint8_t {
    Restart,  ///< every loop runs from the start value to the end value
    Yoyo,     ///< odd loops run back from the end value to the start value
};

/// A handle to a tween (index + generation). It goes stale when the tween completes, is killed,
/// is replaced or its target dies; every call on a stale handle does nothing. Setters return
/// the handle so calls chain: `Tween::Scale(o, 2, 1).SetEase(Ease::OutBack).SetDelay(0.2f)`.
class TweenHandle {
public:
    TweenHandle() = default;

    /// True while the tween exists (waiting for its delay or running).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    TweenHandle& SetEase(Ease ease);
    /// Seconds of scaled time before the tween starts; its start value is read then.
    TweenHandle& SetDelay(float seconds);
    /// How often it runs (-1: for ever, until killed). 1 by default.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetId(std::string id);
    /// Called once, right after the last value was applied; not on kill or replacement.
    TweenHandle& OnComplete(std::function<void()> callback);
    /// Starts from `value` instead of the current one, and applies it at once. A LocalMoveY
    /// tween takes the y of a vector; a float sets every axis (the y of a vertical move, a
    /// uniform scale, an alpha).
    TweenHandle& From(Vector3 value);
    TweenHandle& From(float value);

    /// Ends the tween; with `complete` it first jumps to its end value and calls OnComplete.
    void Kill(bool complete = false);

    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }

    /// The engine's own constructor; code gets handles from Tween's functions.
    TweenHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 is never a live generation
};

/// The tween engine. Every tween is a pure function of its normalised time, clamped to 0..1
/// once per step and passed through its easing (OutQuad unless set). Durations are seconds of
/// scaled time; tweens advance at FramePhase::Animate, starting with the first Animate pass
/// after their creation. A tween dies with its target, checked before each step. Creating a
/// tween of an object and property that is already tweened replaces the older tween.
class Tween {
public:
    /// World position to `to`.
    static TweenHandle Move(GameObject* target, Vector3 to, float duration);
    /// Local position to `to`.
    static TweenHandle LocalMove(GameObject* target, Vector3 to, float duration);
    /// Local vertical position to `y`; x and z are left alone.
    static TweenHandle LocalMoveY(GameObject* target, float y, float duration);
    /// Local scale to `to`, or to `to` on every axis.
    static TweenHandle Scale(GameObject* target, Vector3 to, float duration);
    static TweenHandle Scale(GameObject* target, float to, float duration);
    /// Alpha of a component that AlphaAccess can drive (image, sprite renderer, canvas group),
    /// from its current alpha to `to`. A stale handle when it cannot be driven.
    static TweenHandle Fade(Component* target, float to, float duration);
    /// Any alpha through a setter; `owner` (a component or object) bounds its life and is the
    /// key for replacement.
    template <class Owner>
    static TweenHandle Fade(Owner* owner, float from, float to, float duration, std::function<void(float)> setter) {
        return Scalar(Life(owner), owner, ObjectOf(owner), TweenProperty::Alpha, from, to, duration, std::move(setter));
    }
    /// A colour through a setter (replaces an older colour tween of `owner`).
    template <class Owner>
    static TweenHandle ColorTo(Owner* owner, Color from, Color to, float duration, std::function<void(Color)> setter) {
        return MakeColor(Life(owner), owner, ObjectOf(owner), from, to, duration, std::move(setter));
    }
    /// A free float through a setter; never replaces another tween.
    template <class Owner>
    static TweenHandle Value(Owner* owner, float from, float to, float duration, std::function<void(float)> setter) {
        return Scalar(Life(owner), owner, ObjectOf(owner), TweenProperty::Value, from, to, duration, std::move(setter));
    }

    /// Kills every tween whose target or owner is `target` (an object or a component); with
    /// `complete` they jump to their end first. Returns how many were killed.
    static int Kill(const void* target, bool complete = false);
    /// Kills every tween with the id `id`.
    static int KillById(const std::string& id, bool complete = false);
    /// Kills every tween.
    static void KillAll();
    /// Whether a tween of `target` exists (optionally of one property).
    static bool IsTweening(const void* target);
    static bool IsTweening(const void* target, TweenProperty property);
    /// Live tweens, waiting or running.
    static size_t ActiveCount();

    /// Advances every tween by `seconds` (the Animate step calls it with Time::deltaTime()).
    static void Step(float seconds);

private:
    static std::weak_ptr<LifeToken> Life(const GameObject* o);
    static std::weak_ptr<LifeToken> Life(const Component* c);
    static GameObject* ObjectOf(GameObject* o) { return o; }
    static GameObject* ObjectOf(Component* c);
    static TweenHandle Scalar(std::weak_ptr<LifeToken> life, const void* key, GameObject* object,
                              TweenProperty property, float from, float to, float duration,
                              std::function<void(float)> setter);
    static TweenHandle MakeColor(std::weak_ptr<LifeToken> life, const void* key, GameObject* object, Color from,
                                 Color to, float duration, std::function<void(Color)> setter);
};

}  // namespace engine
