/*
 * Schedules a component's operation by name, resolving it at once so that an unknown name warns
 * now and not after the delay.
 */
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void Component::Invoke(const std::string& method, float seconds) {
    const TypeInfo* info = TypeRegistry::OfInstance(*this);
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    if (!m || m->kind != ArgKind::None) {
        Log::Warning("Invoke: " + (info ? info->name : std::string("component")) + " has no operation " + method +
                     " without arguments");
        return;
    }
    void* instance = info->castComponent(this);
    // Copied so that the closure does not hold a pointer into the type's method list.
    auto call = m->call;
    DelayCall(
        seconds, [call, instance] { call(instance, {}); }, method);
}

}  // namespace engine
