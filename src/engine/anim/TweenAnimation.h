#pragma once

#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/data/FieldCodec.h"

namespace engine {

template <class T>
class TypeBuilder;

/// What a designer tween drives.
enum class TweenAnimationType : uint8_t { Move, LocalMove, LocalMoveY, Scale, Fade };

/// A tween end value as content writes it: a number (a vertical position, a uniform scale, an
/// alpha) or [x, y] / [x, y, z].
struct TweenValue {
    Vector3 value{};
    bool scalar = false;
    bool set = false;  ///< false when content left it out
};

/// A tween made in the scene: it drives one property of its own object from `from` (or the
/// value the object has when the tween first plays) to `to`. With `autoPlay` it restarts every
/// time the component is enabled; disabling it kills its tween where it stands. Restart(id)
/// restarts designer tweens by their id.
/// Content fields: "animationType" (Move, LocalMove, LocalMoveY, Scale, Fade), "from", "to",
/// "duration", "delay", "ease", "loops", "loopType", "id", "autoPlay".
class TweenAnimation : public Component {
public:
    TweenAnimationType type = TweenAnimationType::LocalMove;
    TweenValue from;
    TweenValue to;
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  ///< -1: for ever
    LoopType loopType = LoopType::Restart;
    std::string id;
    bool autoPlay = true;

    static void Describe(TypeBuilder<TweenAnimation>& b);

    /// Plays from the start value again (the first play fixes it when `from` is not set).
    void Restart();
    /// Ends the running tween where it stands.
    void Kill();
    bool IsPlaying() const { return handle_.IsActive(); }

    /// Restarts every designer tween with this id on `target` (its own components only).
    /// Returns how many restarted.
    static int Restart(GameObject* target, const std::string& id);
    /// Restarts every designer tween with this id in the loaded scenes, inactive ones included.
    static int RestartById(const std::string& id);

    void OnEnable() override;
    void OnDisable() override;

private:
    TweenHandle handle_;
    bool startCaptured_ = false;
    TweenAnimationType capturedType_ = TweenAnimationType::LocalMove;
    Vector3 start_{};
};

std::string_view TweenAnimationTypeName(TweenAnimationType type);

template <>
struct FieldCodec<TweenAnimationType> {
    static bool Read(const Json& j, TweenAnimationType& out, LoadContext& ctx);
    static Json Write(const TweenAnimationType& v, const SaveContext&) {
        return std::string(TweenAnimationTypeName(v));
    }
};

/// "Restart" or "Yoyo".
template <>
struct FieldCodec<LoopType> {
    static bool Read(const Json& j, LoopType& out, LoadContext& ctx);
    static Json Write(const LoopType& v, const SaveContext&) { return v == LoopType::Yoyo ? "Yoyo" : "Restart"; }
};

template <>
struct FieldCodec<TweenValue> {
    static bool Read(const Json& j, TweenValue& out, LoadContext& ctx);
    static Json Write(const TweenValue& v, const SaveContext& ctx);
};

}  // namespace engine
