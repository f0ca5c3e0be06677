#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace sdk::ads {

/// The handlers that the game attaches to an SDK object. Handlers are attached on the frame loop
/// and called on an SDK thread, so the list is guarded; a raise calls a copy, outside the lock,
/// so a handler may attach or clear others.
template <class... Args>
class Handlers {
public:
    using Handler = std::function<void(Args...)>;

    /// Attaches `handler`; every attached handler is called on each raise. Any thread.
    void Add(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    /// Calls every handler attached when the raise began, in attachment order.
    void Raise(Args... args) const {
        std::vector<Handler> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (const Handler& h : copy) h(args...);
    }
    size_t Count() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

}  // namespace sdk::ads
