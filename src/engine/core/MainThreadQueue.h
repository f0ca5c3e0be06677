#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

/// Work handed to the frame loop by other threads. Post from anywhere; the runtime drains it
/// once per frame, at the second step, on the frame thread.
class MainThreadQueue {
public:
    static void Post(std::function<void()> work);
    /// Runs everything posted before the call; work posted meanwhile waits for the next drain.
    static void Drain();
    static size_t Pending();

private:
    static inline std::mutex mutex_;
    static inline std::vector<std::function<void()>> queue_;
};

}  // namespace engine
