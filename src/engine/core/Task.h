#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Component;

namespace detail {
/// The component a coroutine's body belongs to: its implicit object when it is a member of one.
inline const Component* BodyOwner(const Component* self) { return self; }
inline const Component* BodyOwner(const void*) { return nullptr; }
}  // namespace detail

/// A timed sequence: a coroutine that a component starts with StartSequence. It does not run
/// until started; then it runs at once up to its first wait. A member coroutine of a component
/// remembers that component, and only that component may start it.
class Task {
public:
    struct promise_type {
        uint64_t sequenceId = 0;
        const Component* bodyOwner = nullptr;
        promise_type() = default;
        template <class Self, class... Rest>
        explicit promise_type(Self& self, Rest&...) : bodyOwner(detail::BodyOwner(&self)) {}
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

/// Identifies a running sequence; stays valid (and reads as finished) after the sequence ends.
struct SequenceHandle {
    uint64_t id = 0;
    bool IsRunning() const;
    explicit operator bool() const { return id != 0; }
};

enum class WaitKind { Seconds, NextFrame, EndOfFrame, Until };

/// What a suspended sequence waits for; handed to the scheduler by the awaiters below. Kept
/// trivially destructible: GCC 12 may destroy the temporaries of a co_await expression twice, so
/// a condition lives in the scheduler, named by `untilId`.
struct WaitRequest {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0;
    uint64_t untilId = 0;
};

namespace detail {
void Suspend(uint64_t sequenceId, WaitRequest request);
/// Parks a condition until the awaiter that names it is awaited.
uint64_t ParkCondition(std::function<bool()> condition);
}  // namespace detail

/// `co_await` one of these inside a sequence. GCC 12 destroys every temporary of a co_await
/// expression twice, so never build one there from something with a destructor (a lambda with
/// captures, a std::function, a string): name the awaiter first,
/// `auto loaded = WaitUntil([op] { return op->isDone; }); co_await loaded;`.
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) { detail::Suspend(h.promise().sequenceId, request); }
    void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled time; resumes at the first frame whose time reaches the target.
inline WaitAwaiter Wait(float seconds) { return {{WaitKind::Seconds, seconds, 0}}; }
/// Resumes in the next frame, after the updates.
inline WaitAwaiter NextFrame() { return {{WaitKind::NextFrame, 0, 0}}; }
/// Resumes after this frame has been rendered.
inline WaitAwaiter EndOfFrame() { return {{WaitKind::EndOfFrame, 0, 0}}; }
/// Resumes at the first later frame in which `condition` holds.
inline WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{WaitKind::Until, 0, detail::ParkCondition(std::move(condition))}};
}
/// Resumes once another sequence has finished (or been stopped).
inline WaitAwaiter WaitFor(SequenceHandle other) {
    return WaitUntil([other] { return !other.IsRunning(); });
}

}  // namespace engine
