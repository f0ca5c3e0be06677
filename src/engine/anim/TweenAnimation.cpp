/*
 * Turns the designer's fields into calls on Tween and keeps the returned handle, so a component
 * drives at most one tween at a time. Restart does the work: it kills the old tween, finds start
 * and end through Current and Resolve, creates the new tween and sets its options. OnEnable and
 * the lookups by id lead into it, while Kill and OnDisable only end the handle's tween. The codecs
 * at the end translate the enums and end values to and from JSON.
 */
#include "engine/anim/TweenAnimation.h"

#include "engine/anim/AlphaTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// Indexed by the enum's numeric value for both writing and reading, so the order must match
// TweenAnimationType: "Scale" sits at index 3 because Scale has the value 3.
constexpr std::string_view kTypeNames[] = {"Move", "LocalMove", "LocalMoveY", "Scale", "Fade"};

/// The tweened value of `target` now, in the tween's own terms.
Vector3 Current(TweenAnimationType type, GameObject* target) {
    Transform& t = target->transform();
    switch (type) {
        case TweenAnimationType::Move: return t.position();
        case TweenAnimationType::LocalMove:
        case TweenAnimationType::LocalMoveY: return t.localPosition();
        case TweenAnimationType::Scale: return t.localScale();
        case TweenAnimationType::Fade: {
            Component* c = AlphaAccess::Find(target);
            float a = c ? AlphaAccess::Get(*c) : 1;
            return {a, a, a};
        }
    }
    return {};
}

/// `value` resolved against the kind of tween: a number is the y of a vertical move, every axis
/// of a scale, the alpha of a fade.
Vector3 Resolve(TweenAnimationType type, const TweenValue& value, Vector3 current) {
    if (!value.scalar) {
        // A vector given for a fade supplies the alpha through its x.
        if (type == TweenAnimationType::Fade) return {value.value.x, value.value.x, value.value.x};
        return value.value;
    }
    float v = value.value.x;
    switch (type) {
        // x and z come from `current`: with (3, 5, 0) and the number 8 the result is (3, 8, 0).
        case TweenAnimationType::LocalMoveY: return {current.x, v, current.z};
        case TweenAnimationType::Scale:
        case TweenAnimationType::Fade: return {v, v, v};
        default: return {v, v, v};
    }
}

}  // namespace

std::string_view TweenAnimationTypeName(TweenAnimationType type) {
    auto i = static_cast<size_t>(type);
    // An out-of-range value is written as the field's default, a name that Read accepts.
    return i < std::size(kTypeNames) ? kTypeNames[i] : "LocalMove";
}

// The cast picks the Restart without arguments; the bare name would be ambiguous beside the static
// overload.
void TweenAnimation::Describe(TypeBuilder<TweenAnimation>& b) {
    b.Field("animationType", &TweenAnimation::type)
        .Field("from", &TweenAnimation::from)
        .Field("to", &TweenAnimation::to)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("ease", &TweenAnimation::ease)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("id", &TweenAnimation::id)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Method("Restart", static_cast<void (TweenAnimation::*)()>(&TweenAnimation::Restart))
        .Method("Kill", &TweenAnimation::Kill);
}

void TweenAnimation::Restart() {
    GameObject* target = gameObject();
    if (!target || target->isDestroyed()) return;
    // Tween replaces only within one property, so after a change of `type` the old tween would run
    // on with no handle to stop it.
    handle_.Kill();
    Vector3 current = Current(type, target);
    // A set `from` is resolved again on every play. Otherwise the first play fixes the start: a
    // move from y 0 to 10 that is killed at 4 restarts from 0, not from 4. A changed `type`
    // captures anew, since a stored position means nothing as a scale.
    if (from.set) {
        start_ = Resolve(type, from, current);
    } else if (!startCaptured_ || capturedType_ != type) {
        start_ = current;
        startCaptured_ = true;
        capturedType_ = type;
    }
    Vector3 end = Resolve(type, to, start_);
    // From applies the start value at once, so a delayed tween already shows it while it waits.
    switch (type) {
        case TweenAnimationType::Move: handle_ = Tween::Move(target, end, duration).From(start_); break;
        case TweenAnimationType::LocalMove: handle_ = Tween::LocalMove(target, end, duration).From(start_); break;
        case TweenAnimationType::LocalMoveY: handle_ = Tween::LocalMoveY(target, end.y, duration).From(start_); break;
        case TweenAnimationType::Scale: handle_ = Tween::Scale(target, end, duration).From(start_); break;
        case TweenAnimationType::Fade: {
            Component* c = AlphaAccess::Find(target);
            if (!c) {
                Log::Warning("TweenAnimation on " + target->Path() + ": nothing with an alpha to fade");
                // The old tween is already dead here, so IsPlaying() turns false.
                return;
            }
            // The setter runs on later steps, so it holds a Ref and asks for the component each
            // time instead of keeping a raw pointer.
            Ref<Component> ref(c);
            handle_ = Tween::Fade(c, start_.x, end.x, duration, [ref](float a) {
                if (Component* live = ref.Get()) AlphaAccess::Set(*live, a);
            });
            handle_.From(start_.x);
            break;
        }
    }
    // Each play makes a new tween, so the options are set again; edits to these fields take effect
    // at the next Restart.
    handle_.SetDelay(delay).SetEase(ease).SetLoops(loops, loopType).SetId(id);
}

void TweenAnimation::Kill() { handle_.Kill(); }

int TweenAnimation::Restart(GameObject* target, const std::string& tweenId) {
    if (!target) return 0;
    int restarted = 0;
    for (TweenAnimation* t : target->GetComponents<TweenAnimation>()) {
        if (t->id != tweenId) continue;
        t->Restart();
        ++restarted;
    }
    return restarted;
}

// Restart refuses only destroyed objects, so a component on an inactive object gets a tween too.
int TweenAnimation::RestartById(const std::string& tweenId) {
    int restarted = 0;
    for (TweenAnimation* t : Runtime::FindObjectsOfType<TweenAnimation>(true)) {
        if (t->id != tweenId) continue;
        t->Restart();
        ++restarted;
    }
    return restarted;
}

void TweenAnimation::OnEnable() {
    if (autoPlay) Restart();
}

// The captured start survives, so enabling the component again replays from the same value.
void TweenAnimation::OnDisable() { handle_.Kill(); }

bool FieldCodec<TweenAnimationType>::Read(const Json& j, TweenAnimationType& out, LoadContext& ctx) {
    if (j.is_string()) {
        std::string name = j.get<std::string>();
        for (size_t i = 0; i < std::size(kTypeNames); ++i) {
            if (kTypeNames[i] == name) {
                out = static_cast<TweenAnimationType>(i);
                return true;
            }
        }
    }
    ctx.Error("expected a tween type: Move, LocalMove, LocalMoveY, Scale or Fade");
    return false;
}

// Each comma expression assigns `out` and then returns true; on an error `out` keeps its old
// value.
bool FieldCodec<LoopType>::Read(const Json& j, LoopType& out, LoadContext& ctx) {
    if (j == "Restart") return out = LoopType::Restart, true;
    if (j == "Yoyo") return out = LoopType::Yoyo, true;
    ctx.Error("expected a loop type: Restart or Yoyo");
    return false;
}

bool FieldCodec<TweenValue>::Read(const Json& j, TweenValue& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = TweenValue{};
        return true;
    }
    if (j.is_number()) {
        float v = j.get<float>();
        out = TweenValue{{v, v, v}, true, true};
        return true;
    }
    Vector3 v;
    if (!FieldCodec<Vector3>::Read(j, v, ctx)) return false;
    out = TweenValue{v, false, true};
    return true;
}

// A number is written back as a number, because as a vector it would lose its meaning of one value
// for the type's own axes.
Json FieldCodec<TweenValue>::Write(const TweenValue& v, const SaveContext& ctx) {
    if (!v.set) return nullptr;
    if (v.scalar) return v.value.x;
    return FieldCodec<Vector3>::Write(v.value, ctx);
}
}  // namespace engine
