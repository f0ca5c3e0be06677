/*
 * Runs tweens that move transforms or feed setters from a start value to an end value. Tweens live
 * in reusable slots, and handles name a slot plus its generation, so a stale handle finds nothing.
 * Creating a tween first retires older ones on the same key and channel, then appends it to the
 * creation-order list that Step walks once a frame. Retiring only marks a slot dead; Sweep later
 * drops it from the list and frees it, and it waits while a pass is running.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>
#include <vector>

#include "engine/anim/AlphaTarget.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct TweenData {
    // Matched against the generation in a handle; it goes up each time the slot is retired.
    uint32_t generation = 1;
    bool live = false;
    bool started = false;
    bool hasFrom = false;
    TweenProperty property = TweenProperty::Value;
    LoopType loopType = LoopType::Restart;
    // Tells whether the target still exists; the tween does not keep it alive.
    std::weak_ptr<LifeToken> life;
    // Identity of what is driven, used for replacing and killing. object may differ from it: a
    // fade has the component as key and its GameObject as object, so either one finds the tween.
    const void* key = nullptr;
    GameObject* object = nullptr;
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    float duration = 0;
    float delay = 0;
    // A double, so that adding many small steps loses little precision.
    double elapsed = 0;
    // -1 repeats without end; otherwise at least 1.
    int loops = 1;
    Easing::Function ease = Easing::OutQuad;
    std::string id;
    std::function<void(float)> scalarSetter;
    std::function<void(Color)> colorSetter;
    std::function<void()> onComplete;
};

struct Engine {
    std::deque<TweenData> slots;  // stable addresses: a setter may create tweens while it runs
    std::vector<uint32_t> order;  // live tweens in creation order (dead ones until the sweep)
    std::vector<uint32_t> freeSlots;
    size_t liveCount = 0;
    size_t deadInOrder = 0;
    // A depth and not a flag, so that a Step called from a callback does not allow sweeping while
    // the outer pass is still indexing the list.
    int passDepth = 0;
    bool systemAdded = false;
};

Engine& E() {
    static Engine e;
    return e;
}

constexpr int kTweenSystemOrder = 0;

void EnsureSystem() {
    Engine& e = E();
    // A second registration would step every tween twice a frame.
    if (e.systemAdded) return;
    e.systemAdded = true;
    Runtime::AddSystem(
        FramePhase::Animate, [] { Tween::Step(Time::deltaTime()); }, kTweenSystemOrder);
}

bool SameChannel(TweenProperty a, TweenProperty b) {
    // The three position properties write the same transform position, so a new one of them
    // replaces a running one. Any other property conflicts just with itself.
    auto channel = [](TweenProperty p) {
        switch (p) {
            case TweenProperty::Position:
            case TweenProperty::LocalPosition:
            case TweenProperty::LocalPositionY: return 0;
            default: return static_cast<int>(p);
        }
    };
    return channel(a) == channel(b);
}

TweenData* Lookup(uint32_t index, uint32_t generation) {
    Engine& e = E();
    if (index >= e.slots.size()) return nullptr;
    TweenData& t = e.slots[index];
    // A retired slot has moved on to another generation, so an old handle cannot reach the tween
    // that reuses it.
    return t.live && t.generation == generation ? &t : nullptr;
}

bool TargetAlive(const TweenData& t) {
    // The token is tested before object, which is a raw pointer and is followed only while the
    // token says the target is alive.
    auto life = t.life.lock();
    if (!life || !life->alive) return false;
    return !t.object || !t.object->isDestroyed();
}

/// Frees the slot for reuse at the next sweep; handles go stale at once.
void Retire(TweenData& t) {
    if (!t.live) return;
    t.live = false;
    ++t.generation;
    // Skips 0 on wrap-around, so no tween has generation 0.
    if (t.generation == 0) t.generation = 1;
    t.scalarSetter = nullptr;
    t.colorSetter = nullptr;
    t.life.reset();
    Engine& e = E();
    --e.liveCount;
    ++e.deadInOrder;
}

void Sweep() {
    Engine& e = E();
    // Step walks the list by index up to a count taken at its start, so nothing may be removed
    // during a pass.
    if (e.passDepth > 0 || e.deadInOrder == 0) return;
    std::erase_if(e.order, [&](uint32_t index) {
        TweenData& t = e.slots[index];
        if (t.live) return false;
        t.onComplete = nullptr;
        t.id.clear();
        // An index becomes free only as it leaves the list, so it cannot appear there twice.
        e.freeSlots.push_back(index);
        return true;
    });
    e.deadInOrder = 0;
}

void ReadCurrent(TweenData& t) {
    Transform& tr = t.object->transform();
    Vector3 v{};
    switch (t.property) {
        case TweenProperty::Position: v = tr.position(); break;
        case TweenProperty::LocalPosition: v = tr.localPosition(); break;
        // The single coordinate is kept in element 0, where CreateTransform also puts the target
        // y.
        case TweenProperty::LocalPositionY: v = {tr.localPosition().y, 0, 0}; break;
        case TweenProperty::LocalScale: v = tr.localScale(); break;
        default: return;  // setter tweens always know their start
    }
    t.from[0] = v.x, t.from[1] = v.y, t.from[2] = v.z;
}

void Apply(TweenData& t, float eased) {
    // Unclamped, because Back and Elastic curves leave 0..1: from 0 to 10 with an eased value of
    // 1.1 gives 11.
    auto lerp = [&](int i) { return Mathf::LerpUnclamped(t.from[i], t.to[i], eased); };
    switch (t.property) {
        case TweenProperty::Position: t.object->transform().position({lerp(0), lerp(1), lerp(2)}); break;
        case TweenProperty::LocalPosition: t.object->transform().localPosition({lerp(0), lerp(1), lerp(2)}); break;
        case TweenProperty::LocalPositionY: {
            // x and z are read afresh, so other code can move them while this tween runs.
            Vector3 p = t.object->transform().localPosition();
            p.y = lerp(0);
            t.object->transform().localPosition(p);
            break;
        }
        case TweenProperty::LocalScale: t.object->transform().localScale({lerp(0), lerp(1), lerp(2)}); break;
        case TweenProperty::Alpha:
        case TweenProperty::Value:
            if (t.scalarSetter) t.scalarSetter(lerp(0));
            break;
        case TweenProperty::Color:
            if (t.colorSetter) t.colorSetter(Color{lerp(0), lerp(1), lerp(2), lerp(3)});
            break;
    }
}

/// The eased value at the end of the last loop (a yoyo with an even count ends where it began).
float FinalEased(const TweenData& t) {
    // With two yoyo loops the second runs back to the start, hence ease(0). An endless tween that
    // is killed with completion ends at its target value.
    bool backwards = t.loopType == LoopType::Yoyo && t.loops > 0 && t.loops % 2 == 0;
    return backwards ? t.ease(0) : t.ease(1);
}

/// A live tween of `key` in a free slot, with every setting at its default, replacing an older
/// tween of the same object and channel. The caller fills in what it drives; `handle` names it.
TweenData& NewTween(const void* key, TweenProperty property, TweenHandle& handle) {
    Engine& e = E();
    EnsureSystem();
    // Value tweens have no fixed channel, so several may run on one key. Retiring leaves the list
    // itself unchanged, which is why it can be done inside this loop.
    if (property != TweenProperty::Value) {
        for (uint32_t index : e.order) {
            TweenData& other = e.slots[index];
            if (other.live && other.key == key && SameChannel(other.property, property)) Retire(other);
        }
    }
    // Keeps dead entries from piling up when many tweens are replaced between steps. During a pass
    // this does nothing.
    if (e.deadInOrder > 32) Sweep();
    uint32_t index;
    if (!e.freeSlots.empty()) {
        index = e.freeSlots.back();
        e.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(e.slots.size());
        e.slots.emplace_back();
    }
    // Filled in place: a retired slot has already let go of its callbacks, id and target.
    TweenData& slot = e.slots[index];
    slot.live = true;
    slot.started = false;
    slot.hasFrom = false;
    slot.property = property;
    slot.loopType = LoopType::Restart;
    slot.key = key;
    slot.object = nullptr;
    std::fill(std::begin(slot.from), std::end(slot.from), 0.0f);
    std::fill(std::begin(slot.to), std::end(slot.to), 0.0f);
    slot.duration = 0;
    slot.delay = 0;
    slot.elapsed = 0;
    slot.loops = 1;
    slot.ease = Easing::OutQuad;
    e.order.push_back(index);
    ++e.liveCount;
    handle = TweenHandle(index, slot.generation);
    return slot;
}

TweenHandle CreateTransform(GameObject* target, TweenProperty property, Vector3 to, float duration) {
    // No target yields an empty handle, on which further calls have no effect.
    if (!target || target->isDestroyed()) return {};
    TweenHandle handle;
    TweenData& t = NewTween(target, property, handle);
    t.life = target->life();
    // hasFrom stays false here, so the start is read when the delay has passed, not now.
    t.object = target;
    t.to[0] = to.x, t.to[1] = to.y, t.to[2] = to.z;
    t.duration = duration;
    return handle;
}

/// Ends `t`; with `complete` it applies the end value and calls OnComplete first.
void Finish(uint32_t index, bool complete) {
    Engine& e = E();
    TweenData& t = e.slots[index];
    if (!t.live) return;
    // A dead target gets neither the end value nor the callback, even when completion was asked
    // for.
    if (!complete || !TargetAlive(t)) {
        Retire(t);
        return;
    }
    Apply(t, FinalEased(t));
    // The callback is moved out and runs last, after the slot is retired. Inside it the handle is
    // already inactive, and it may start a new tween on the same target.
    std::function<void()> callback = std::move(t.onComplete);
    Retire(e.slots[index]);
    if (callback) callback();
}

}  // namespace

bool TweenHandle::IsActive() const { return Lookup(index_, generation_) != nullptr; }

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // As in the other setters, a stale handle makes this a no-op and chaining still works.
    if (TweenData* t = Lookup(index_, generation_)) t->ease = Easing::Of(ease);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Progress is elapsed time minus the delay, so raising the delay of a running tween sets it
    // back.
    if (TweenData* t = Lookup(index_, generation_)) t->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (TweenData* t = Lookup(index_, generation_)) {
        // -5 becomes -1 (endless), 0 becomes 1, and 3 stays 3.
        t->loops = loops < 0 ? -1 : std::max(1, loops);
        t->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetId(std::string id) {
    if (TweenData* t = Lookup(index_, generation_)) t->id = std::move(id);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenData* t = Lookup(index_, generation_)) t->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::From(Vector3 value) {
    TweenData* t = Lookup(index_, generation_);
    if (!t || !TargetAlive(*t)) return *this;
    // Moves y to element 0, the one this property interpolates.
    if (t->property == TweenProperty::LocalPositionY) value = {value.y, 0, 0};
    t->from[0] = value.x, t->from[1] = value.y, t->from[2] = value.z;
    t->hasFrom = true;
    // The target takes the start value at once, even while a delay is pending. hasFrom then keeps
    // Step from replacing it with the current value.
    Apply(*t, 0);
    return *this;
}

TweenHandle& TweenHandle::From(float value) {
    TweenData* t = Lookup(index_, generation_);
    if (!t || !TargetAlive(*t)) return *this;
    // Fills all four elements, so the value serves a scalar, a uniform vector or a colour.
    for (float& f : t->from) f = value;
    t->hasFrom = true;
    Apply(*t, 0);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (Lookup(index_, generation_)) Finish(index_, complete);
}

// A null target gives an expired token, which Scalar and MakeColor turn into an empty handle.
std::weak_ptr<LifeToken> Tween::Life(const GameObject* o) { return o ? o->life() : nullptr; }
std::weak_ptr<LifeToken> Tween::Life(const Component* c) { return c ? c->life() : nullptr; }
GameObject* Tween::ObjectOf(Component* c) { return c ? c->gameObject() : nullptr; }

TweenHandle Tween::Move(GameObject* target, Vector3 to, float duration) {
    return CreateTransform(target, TweenProperty::Position, to, duration);
}

TweenHandle Tween::LocalMove(GameObject* target, Vector3 to, float duration) {
    return CreateTransform(target, TweenProperty::LocalPosition, to, duration);
}

TweenHandle Tween::LocalMoveY(GameObject* target, float y, float duration) {
    return CreateTransform(target, TweenProperty::LocalPositionY, {y, 0, 0}, duration);
}

TweenHandle Tween::Scale(GameObject* target, Vector3 to, float duration) {
    return CreateTransform(target, TweenProperty::LocalScale, to, duration);
}

TweenHandle Tween::Scale(GameObject* target, float to, float duration) {
    return CreateTransform(target, TweenProperty::LocalScale, {to, to, to}, duration);
}

TweenHandle Tween::Fade(Component* target, float to, float duration) {
    if (!target || !AlphaAccess::Supports(*target)) {
        Log::Warning("Tween.Fade: the component has no alpha to fade");
        return {};
    }
    Ref<Component> ref(target);
    // The start alpha is taken at creation, so changes made during a delay do not count, unlike
    // with transform tweens.
    float from = AlphaAccess::Get(*target);
    return Scalar(target->life(), target, target->gameObject(), TweenProperty::Alpha, from, to, duration,
                  [ref](float a) {
                      if (Component* c = ref.Get()) AlphaAccess::Set(*c, a);
                  });
}

TweenHandle Tween::Scalar(std::weak_ptr<LifeToken> life, const void* key, GameObject* object, TweenProperty property,
                          float from, float to, float duration, std::function<void(float)> setter) {
    if (life.expired() || !key) return {};
    TweenHandle handle;
    TweenData& t = NewTween(key, property, handle);
    t.life = std::move(life);
    t.object = object;
    t.from[0] = from;
    t.to[0] = to;
    // A setter cannot be asked for the current value, so the start has to be given here.
    t.hasFrom = true;
    t.duration = duration;
    t.scalarSetter = std::move(setter);
    return handle;
}

TweenHandle Tween::MakeColor(std::weak_ptr<LifeToken> life, const void* key, GameObject* object, Color from, Color to,
                             float duration, std::function<void(Color)> setter) {
    if (life.expired() || !key) return {};
    TweenHandle handle;
    TweenData& t = NewTween(key, TweenProperty::Color, handle);
    t.life = std::move(life);
    t.object = object;
    const float f[4] = {from.r, from.g, from.b, from.a};
    const float g[4] = {to.r, to.g, to.b, to.a};
    std::copy(f, f + 4, t.from);
    std::copy(g, g + 4, t.to);
    t.hasFrom = true;
    t.duration = duration;
    t.colorSetter = std::move(setter);
    return handle;
}

int Tween::Kill(const void* target, bool complete) {
    Engine& e = E();
    int killed = 0;
    size_t count = e.order.size();
    // The size is read again on each turn, because completing a tween runs callbacks, and a tween
    // created there can trigger a sweep that shortens the list.
    for (size_t i = 0; i < count && i < e.order.size(); ++i) {
        uint32_t index = e.order[i];
        TweenData& t = e.slots[index];
        if (!t.live || (t.key != target && t.object != target)) continue;
        Finish(index, complete);
        ++killed;
    }
    Sweep();
    return killed;
}

int Tween::KillById(const std::string& id, bool complete) {
    Engine& e = E();
    int killed = 0;
    size_t count = e.order.size();
    for (size_t i = 0; i < count && i < e.order.size(); ++i) {
        uint32_t index = e.order[i];
        if (!e.slots[index].live || e.slots[index].id != id) continue;
        Finish(index, complete);
        ++killed;
    }
    Sweep();
    return killed;
}

void Tween::KillAll() {
    Engine& e = E();
    // Ends tweens without applying end values or calling OnComplete.
    for (uint32_t index : e.order) Retire(e.slots[index]);
    Sweep();
}

bool Tween::IsTweening(const void* target) {
    Engine& e = E();
    for (uint32_t index : e.order) {
        const TweenData& t = e.slots[index];
        // A tween whose target has died stays live until the next step retires it, so the target
        // is checked here too.
        if (t.live && (t.key == target || t.object == target) && TargetAlive(t)) return true;
    }
    return false;
}

bool Tween::IsTweening(const void* target, TweenProperty property) {
    Engine& e = E();
    for (uint32_t index : e.order) {
        const TweenData& t = e.slots[index];
        // Compares the exact property, not the channel: a LocalPositionY tween is not reported for
        // LocalPosition.
        if (t.live && (t.key == target || t.object == target) && t.property == property && TargetAlive(t)) return true;
    }
    return false;
}

// Includes tweens whose target has died but which no step has retired yet.
size_t Tween::ActiveCount() { return E().liveCount; }

void Tween::Step(float seconds) {
    Engine& e = E();
    ++e.passDepth;
    // Tweens created during this pass (by callbacks) are appended and wait for the next one.
    const size_t count = e.order.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = e.order[i];
        // Setters and callbacks may add slots while this pointer is in use; appending to a deque
        // leaves its elements where they are.
        TweenData* t = &e.slots[index];
        if (!t->live) continue;
        if (!TargetAlive(*t)) {
            Retire(*t);
            continue;
        }
        t->elapsed += seconds;
        if (t->elapsed < t->delay) continue;
        if (!t->started) {
            t->started = true;
            if (!t->hasFrom) ReadCurrent(*t);
        }
        const double local = t->elapsed - t->delay;
        bool finished;
        float normalised;
        // Without a duration the tween finishes on its first step past the delay, even if it is
        // set to loop endlessly.
        if (t->duration <= 0) {
            finished = true;
            normalised = 1;
        } else {
            // With duration 1 and local time 2.25 the index is 2 and the position 0.25. Two loops
            // are then finished, while three carry on.
            double loopIndex = std::floor(local / t->duration);
            finished = t->loops > 0 && loopIndex >= t->loops;
            if (finished) {
                normalised = 1;
            } else {
                normalised = Mathf::Clamp01(static_cast<float>((local - loopIndex * t->duration) / t->duration));
                // Odd passes of a yoyo run backwards: local time 1.25 gives 0.25, flipped to 0.75.
                if (t->loopType == LoopType::Yoyo && static_cast<int64_t>(loopIndex) % 2 == 1)
                    normalised = 1 - normalised;
            }
        }
        if (finished) {
            Finish(index, true);
        } else {
            Apply(*t, t->ease(normalised));
        }
    }
    --e.passDepth;
    // Comes after the decrement, since Sweep refuses to work while a pass is counted.
    Sweep();
}

}  // namespace engine
