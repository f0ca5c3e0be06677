#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {

class Component;

/// Runs the timed sequences and the delayed calls of every component, on the frame loop.
class Scheduler {
public:
    /// Starts `task` owned by `owner` and runs it up to its first wait. A member coroutine of
    /// another component is refused with an error (and never runs).
    static SequenceHandle Start(Component* owner, Task task);
    static void Stop(SequenceHandle handle);
    static void StopAll(const Component* owner);
    static bool IsRunning(uint64_t id);

    /// Calls `call` once after `seconds` of scaled time, unless `owner` is freed first.
    static void Delay(Component* owner, float seconds, std::function<void()> call, std::string name = {});
    static void CancelDelays(const Component* owner, const std::string& name = {});
    static bool HasDelays(const Component* owner, const std::string& name = {});

    /// Frame step 8: resumes sequences whose wait is over and runs due delayed calls.
    static void RunDue();
    /// Frame step 11: resumes sequences waiting for the end of the frame.
    static void RunEndOfFrame();
    /// Drops everything (used between tests and at shutdown).
    static void Reset();
    static size_t RunningCount();

    struct Sequence;
    struct DelayedCall;

private:
    friend void detail::Suspend(uint64_t, WaitRequest);
    static void Resume(Sequence& seq);
    static void Finish(uint64_t id);
};

}  // namespace engine
