/*
 * Turns changes of a component's enabled flag into lifecycle callbacks and passes timed work to
 * the scheduler with the component as its owner. Callbacks run only while the object is active in
 * the hierarchy; otherwise just the flag changes, and it counts when the object is next activated.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace engine {

Component::Component() : life_(std::make_shared<LifeToken>()) {}

Component::~Component() {
    // Subscriptions check this flag before calling a handler, and pending delayed calls hold a
    // plain pointer to the component, so both must end here.
    life_->alive = false;
    Scheduler::StopAll(this);
    Scheduler::CancelDelays(this);
}

void Component::Update() {
    updates_ = false;
    GameObject::HierarchyChanged();
}

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject::HierarchyChanged();
    if (gameObject_) gameObject_->MarkLayoutDirty();
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (enabled) {
        Runtime::ActivateComponent(*this);
    } else {
        CallOnDisable();
    }
}

void Component::CallOnDisable() {
    if (!enableCalled_) return;
    // Cleared before the callback, so a nested disable from within OnDisable does not run it a
    // second time.
    enableCalled_ = false;
    OnDisable();
    // Dropped after OnDisable, so the subscriptions still exist while it runs.
    whileEnabled_.clear();
}

SequenceHandle Component::StartSequence(Task task) { return Scheduler::Start(this, std::move(task)); }
void Component::StopSequence(SequenceHandle handle) { Scheduler::Stop(handle); }
void Component::StopAllSequences() { Scheduler::StopAll(this); }

void Component::DelayCall(float seconds, std::function<void()> call, std::string name) {
    Scheduler::Delay(this, seconds, std::move(call), std::move(name));
}
void Component::CancelInvoke() { Scheduler::CancelDelays(this); }
void Component::CancelInvoke(const std::string& method) { Scheduler::CancelDelays(this, method); }
bool Component::IsInvoking(const std::string& method) const { return Scheduler::HasDelays(this, method); }

bool InRunningScene(const Component& component) {
    const GameObject* object = component.gameObject();
    const Scene* scene = object ? object->scene() : nullptr;
    // An object that belongs to no scene gives false; only a component without an object passes
    // without a live scene.
    return !object || (scene && scene->live());
}

}  // namespace engine
