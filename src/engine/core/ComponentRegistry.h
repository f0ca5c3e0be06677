#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/core/Assert.h"

namespace engine {

class Component;
/// Whether `component` belongs to a running scene (the active or the persistent one), or to no
/// object at all.
bool InRunningScene(const Component& component);

/// The registered components of one kind (the enabled animators, the live colliders), in the
/// order they were added, for the system that visits them. A pass visits only the members
/// present when it began; one removed during a pass is skipped from then on (its entry is
/// nulled and swept when the outermost pass ends), and one added during a pass waits for the
/// next. Holds plain pointers: a member removes itself before it is freed.
template <class T>
class ComponentRegistry {
public:
    /// Adds `item` at the end; adding a member twice, or a component of a scene that is not
    /// running, is a broken invariant (and ignored).
    void Add(T* item) {
        if (!ENGINE_ASSERT(item != nullptr, "a null component registered")) return;
        if (!ENGINE_ASSERT(!Contains(item), "a component registered twice")) return;
        // Components register when they are enabled in a running scene; one of a scene being
        // built or unloaded would be visited by systems that run another scene.
        if constexpr (std::is_base_of_v<Component, T>) {
            if (!ENGINE_ASSERT(InRunningScene(*item), "a component from another scene registered")) return;
        }
        items_.push_back(item);
    }

    /// Removes `item` if it is a member; safe during a pass.
    void Remove(const T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return;
        if (passDepth_ > 0) {
            *it = nullptr;
            holes_ = true;
        } else {
            items_.erase(it);
        }
    }

    bool Contains(const T* item) const { return item && std::find(items_.begin(), items_.end(), item) != items_.end(); }

    /// Calls `visit(T&)` for each member present now, in order; `visit` may add or remove.
    template <class Visit>
    void ForEach(Visit&& visit) {
        ++passDepth_;
        const size_t count = items_.size();
        for (size_t i = 0; i < count; ++i) {
            if (T* item = items_[i]) visit(*item);
        }
        if (--passDepth_ == 0 && holes_) {
            std::erase(items_, nullptr);
            holes_ = false;
        }
    }

    /// The members now, in order (a copy: the caller may change the registry meanwhile).
    std::vector<T*> Members() const {
        std::vector<T*> out;
        CopyMembers(out);
        return out;
    }
    /// The same copy into `out`, reusing its storage (a pass that runs every frame).
    void CopyMembers(std::vector<T*>& out) const {
        out.clear();
        out.reserve(items_.size());
        for (T* item : items_) {
            if (item) out.push_back(item);
        }
    }

    bool empty() const {
        return std::none_of(items_.begin(), items_.end(), [](const T* item) { return item != nullptr; });
    }

private:
    std::vector<T*> items_;
    int passDepth_ = 0;
    bool holes_ = false;
};

}  // namespace engine
