#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
namespace detail {
struct ContentBuild;
}

class GameObject;
class Transform;

/// Behaviour attached to a GameObject. Lifecycle: created -> Awake (once, when its object is
/// first active) -> OnEnable (each time it becomes enabled and active) -> Start (once, before its
/// first Update, in the next frame) -> Update (every frame) -> OnDisable -> OnDestroy.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    /// Every frame. The base does nothing and marks its component as one that needs no
    /// updates, so the frame loop stops calling it.
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    /// Enables or disables this component; OnEnable/OnDisable run at once when that changes
    /// whether it is active and enabled.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    /// False once the base Update ran: the frame loop no longer calls it.
    bool needsUpdates() const { return updates_; }

    /// The registered type name ("" for an unregistered type).
    std::string TypeName() const;

    /// Starts a timed sequence owned by this component; it runs at once up to its first wait.
    SequenceHandle StartSequence(Task task);
    void StopSequence(SequenceHandle handle);
    /// Ends every sequence of this component. Deactivating the object does this too.
    void StopAllSequences();

    /// Calls the registered operation `method` of this component after `seconds`. Several
    /// pending calls each run once. Unknown names are logged.
    void Invoke(const std::string& method, float seconds);
    /// Calls a member function of this component after `seconds`.
    template <class T>
    void Invoke(void (T::*method)(), float seconds) {
        T* self = static_cast<T*>(this);
        DelayCall(seconds, [self, method] { (self->*method)(); });
    }
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method = {}) const;

    template <class T>
    T* GetComponent() const;

    /// Keeps `connection` until this component is next disabled: subscribe in OnEnable and the
    /// subscription ends by itself.
    void ListenWhileEnabled(Connection connection) { whileEnabled_.push_back(std::move(connection)); }
    /// Keeps `connection` for as long as this component lives.
    void Listen(Connection connection) { forLife_.push_back(std::move(connection)); }

    const std::shared_ptr<LifeToken>& life() const { return life_; }

private:
    friend class GameObject;
    friend class Runtime;
    friend struct detail::ContentBuild;
    void DelayCall(float seconds, std::function<void()> call, std::string name = {});
    /// Runs OnDisable if OnEnable ran and ends what was subscribed while enabled.
    void CallOnDisable();

    GameObject* gameObject_ = nullptr;
    std::shared_ptr<LifeToken> life_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool destroyed_ = false;
    bool updates_ = true;  // false once the base Update ran: the class has none of its own
    std::vector<Connection> whileEnabled_;
    std::vector<Connection> forLife_;
};

}  // namespace engine

#include "engine/core/GameObject.h"

template <class T>
T* engine::Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
