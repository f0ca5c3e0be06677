#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine {

/// Base of a scene's single-instance components. Each new instance stores itself as the
/// instance; there is no duplicate check and nothing clears it when its scene unloads, but a
/// freed instance reads as null.
template <class T>
class Singleton : public Component {
public:
    // The base pointer is stored: T is not constructed yet when this runs.
    Singleton() { instance_.Reset(static_cast<Component*>(this)); }
    static T* Instance() { return static_cast<T*>(instance_.Get()); }

private:
    static inline Ref<Component> instance_;
};

/// The survive-loads pattern: the first live instance registers in `slot` and its object is kept
/// across scene loads; a later duplicate destroys its own object. Returns false for a duplicate.
template <class T>
bool RegisterPersistent(Ref<T>& slot, T* self) {
    if (T* existing = slot.Get(); existing && existing != self) {
        Runtime::Destroy(self->gameObject());
        return false;
    }
    slot.Reset(self);
    GameObject* root = self->gameObject();
    while (root->parent()) root = root->parent();
    Runtime::DontDestroyOnLoad(root);
    return true;
}

}  // namespace engine
