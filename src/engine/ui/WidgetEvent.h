#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/data/PersistentCall.h"

namespace engine {

/// A widget's event (a click, a new value). It has two kinds of listeners: the calls wired in
/// the scene file, and those code adds with AddListener. RemoveAllListeners removes only the
/// ones code added. Invoke runs the wired calls first, then the added ones, each on a snapshot
/// so a listener may add or remove listeners.
template <class... Args>
class WidgetEvent {
    static_assert(sizeof...(Args) <= 1, "a widget event carries at most one value");

public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    /// Removes every listener added by code; the scene-wired calls stay.
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    const PersistentCalls& persistentCalls() const { return persistent_; }
    PersistentCalls& persistentCalls() { return persistent_; }

    void Invoke(Args... args) const {
        if (!persistent_.empty()) InvokeAll(persistent_, ToArgument(args...));
        if (listeners_.empty()) return;
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& listener : snapshot) listener(args...);
    }

private:
    static Argument ToArgument() { return {}; }
    static Argument ToArgument(bool v) { return v; }
    static Argument ToArgument(int v) { return v; }
    static Argument ToArgument(float v) { return v; }
    static Argument ToArgument(const std::string& v) { return v; }

    PersistentCalls persistent_;
    std::vector<Listener> listeners_;
};

/// In content a widget event is the list of its wired calls.
template <class... Args>
struct FieldCodec<WidgetEvent<Args...>> {
    static bool Read(const Json& j, WidgetEvent<Args...>& out, LoadContext& ctx) {
        return FieldCodec<PersistentCalls>::Read(j, out.persistentCalls(), ctx);
    }
    static Json Write(const WidgetEvent<Args...>& v, const SaveContext& ctx) {
        return FieldCodec<PersistentCalls>::Write(v.persistentCalls(), ctx);
    }
};

}  // namespace engine
