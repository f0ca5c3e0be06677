#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/data/PersistentCall.h"

namespace engine {

/// A widget's event (a click, a new value). It has two kinds of listeners: the calls wired in
/// the scene file, and those code adds with AddListener. RemoveAllListeners removes only the
/// ones code added; each added listener lasts as long as the Connection AddListener returns,
/// and one whose connection ended (its owner was destroyed) is skipped even mid-raise.
/// Invoke runs the wired calls first, then the added ones, each on a snapshot
/// so a listener may add or remove listeners.
template <class... Args>
class WidgetEvent {
    static_assert(sizeof...(Args) <= 1, "a widget event carries at most one value");

public:
    using Listener = std::function<void(Args...)>;

    WidgetEvent() = default;
    WidgetEvent(const WidgetEvent&) = delete;
    WidgetEvent& operator=(const WidgetEvent&) = delete;

    /// Adds a code listener until the returned connection ends.
    Connection AddListener(Listener listener) {
        listeners_->list.push_back(std::make_shared<Added>(++listeners_->nextId, std::move(listener)));
        return Connection(listeners_, listeners_->nextId);
    }
    /// Removes every listener added by code; the scene-wired calls stay.
    void RemoveAllListeners() { listeners_->list.clear(); }
    size_t listenerCount() const { return listeners_->list.size(); }

    const PersistentCalls& persistentCalls() const { return persistent_; }
    PersistentCalls& persistentCalls() { return persistent_; }

    void Invoke(Args... args) const {
        if (!persistent_.empty()) InvokeAll(persistent_, ToArgument(args...));
        if (listeners_->list.empty()) return;
        const auto snapshot = listeners_->list;
        for (const auto& added : snapshot) {
            if (added->connected) added->listener(args...);
        }
    }

private:
    static Argument ToArgument() { return {}; }
    static Argument ToArgument(bool v) { return v; }
    static Argument ToArgument(int v) { return v; }
    static Argument ToArgument(float v) { return v; }
    static Argument ToArgument(const std::string& v) { return v; }

    struct Added {
        Added(uint64_t id, Listener listener) : id(id), listener(std::move(listener)) {}
        uint64_t id;
        Listener listener;
        bool connected = true;
    };
    struct Listeners final : Connection::Source {
        std::vector<std::shared_ptr<Added>> list;
        uint64_t nextId = 0;
        void Disconnect(uint64_t id) override {
            std::erase_if(list, [id](const std::shared_ptr<Added>& a) {
                if (a->id != id) return false;
                a->connected = false;
                return true;
            });
        }
    };

    PersistentCalls persistent_;
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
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
