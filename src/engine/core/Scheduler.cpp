/*
 * Drives coroutine sequences and delayed calls from two passes per frame. Start registers a
 * sequence and resumes it at once; each co_await then reaches detail::Suspend, which writes the
 * wait into the sequence's record, and a later pass resumes it when that wait is over. Resumed
 * code can start or stop other sequences, so the passes walk a snapshot of ids and look each one
 * up again. Finish is where a registered coroutine's frame is destroyed. The state is shared and
 * has no lock, so calls must come from one thread.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// A wait of s seconds ends when time reaches start + s; the epsilon absorbs the rounding of a
// fixed step (six steps of 1/60 s must end a 0.1 s wait).
static constexpr double kTimeEpsilon = 1e-6;

struct Scheduler::Sequence {
    uint64_t id = 0;
    const Component* owner = nullptr;
    // Tells whether the owner still exists without touching `owner`, which may dangle and is only
    // compared or tested for null.
    std::weak_ptr<LifeToken> ownerLife;
    Task::Handle handle;
    WaitRequest wait;
    std::function<bool()> until;
    double resumeAt = 0;
    int64_t suspendedFrame = 0;
    bool running = false;  // inside resume() right now
    bool stopped = false;
};

struct Scheduler::DelayedCall {
    const Component* owner;
    std::weak_ptr<LifeToken> ownerLife;
    double dueAt;
    int64_t frame;
    std::function<void()> call;
    std::string name;
    // Also set when the call is about to run, so it means "do not run this any more".
    bool cancelled = false;
};

namespace {
struct State {
    std::unordered_map<uint64_t, std::unique_ptr<Scheduler::Sequence>> sequences;
    // Holds the same ids as `sequences`: Start adds to both and Finish removes from both.
    std::vector<uint64_t> order;  // start order, so resumption order is stable
    // Shared with the snapshot in RunDue, so a call that cancels its own delay does not destroy
    // the function it is running in.
    std::vector<std::shared_ptr<Scheduler::DelayedCall>> delays;
    std::unordered_map<uint64_t, std::function<bool()>> parkedConditions;
    uint64_t nextId = 0;
    uint64_t nextConditionId = 0;
    // Empty storage the passes' snapshots reuse, so a frame allocates none (a nested pass finds
    // none and makes its own).
    std::vector<uint64_t> spareOrder;
    std::vector<std::shared_ptr<Scheduler::DelayedCall>> spareDelays;
};
State& S() {
    static State s;
    return s;
}

/// A copy of `from` made in `spare`'s storage; Recycle hands the storage back.
template <class T>
std::vector<T> SnapshotOf(const std::vector<T>& from, std::vector<T>& spare) {
    std::vector<T> copy = std::move(spare);
    copy.assign(from.begin(), from.end());
    return copy;
}

template <class T>
void Recycle(std::vector<T>& copy, std::vector<T>& spare) {
    // Drops the shared delayed calls but keeps the capacity for the next snapshot.
    copy.clear();
    spare = std::move(copy);
}
bool OwnerAlive(const std::weak_ptr<LifeToken>& life) {
    auto l = life.lock();
    return l && l->alive;
}
}  // namespace

void Task::promise_type::unhandled_exception() {
    Log::Error("a timed sequence threw; the game does not throw, so this is a bug");
    std::terminate();
}

bool SequenceHandle::IsRunning() const { return Scheduler::IsRunning(id); }

uint64_t detail::ParkCondition(std::function<bool()> condition) {
    uint64_t id = ++S().nextConditionId;
    S().parkedConditions.emplace(id, std::move(condition));
    return id;
}

void detail::Suspend(uint64_t sequenceId, WaitRequest request) {
    std::function<bool()> until;
    // Ids are counted from 1, so 0 means the wait has no condition.
    if (request.untilId) {
        auto parked = S().parkedConditions.find(request.untilId);
        if (parked != S().parkedConditions.end()) {
            until = std::move(parked->second);
            S().parkedConditions.erase(parked);
        }
    }
    auto it = S().sequences.find(sequenceId);
    if (it == S().sequences.end()) return;
    Scheduler::Sequence& seq = *it->second;
    seq.suspendedFrame = Time::frameCount();
    // Wait(0.5) at time 2.0 gives 2.5. The other kinds of wait ignore this value.
    seq.resumeAt = Time::time() + request.seconds;
    seq.wait = request;
    seq.until = std::move(until);
}

SequenceHandle Scheduler::Start(Component* owner, Task task) {
    // From here the handle is owned by this function, so a refusal must destroy it.
    Task::Handle handle = task.Release();
    if (!handle) return {};
    const Component* body = handle.promise().bodyOwner;
    if (body && body != owner) {
        // The sequence would outlive the object whose members it touches.
        Log::Error("StartSequence: refused a sequence of another component (" + body->TypeName() +
                   "); start it with that component's own StartSequence");
        handle.destroy();
        return {};
    }
    auto seq = std::make_unique<Sequence>();
    seq->id = ++S().nextId;
    seq->owner = owner;
    if (owner) seq->ownerLife = owner->life();
    seq->handle = handle;
    // Set before the first resume, because the awaiters pass this id to Suspend to find the
    // record.
    handle.promise().sequenceId = seq->id;
    uint64_t id = seq->id;
    Sequence& ref = *seq;
    S().sequences.emplace(id, std::move(seq));
    S().order.push_back(id);
    Resume(ref);
    // A sequence that never waits has already finished here; its handle then reads as not running.
    return {id};
}

void Scheduler::Resume(Sequence& seq) {
    uint64_t id = seq.id;
    seq.running = true;
    seq.handle.resume();
    // Look the record up again by id instead of trusting `seq` after arbitrary code has run. A
    // Stop made during the run only set `stopped`, and is carried out below.
    auto it = S().sequences.find(id);
    if (it == S().sequences.end()) return;
    Sequence& after = *it->second;
    after.running = false;
    // The final suspend keeps a completed coroutine's frame in existence, so done() may be asked
    // and Finish can destroy it.
    if (after.stopped || after.handle.done()) Finish(id);
}

void Scheduler::Finish(uint64_t id) {
    auto it = S().sequences.find(id);
    if (it == S().sequences.end()) return;
    Task::Handle handle = it->second->handle;
    S().sequences.erase(it);
    std::erase(S().order, id);
    // Destroying the frame may free objects whose destructors stop other sequences: erase first.
    handle.destroy();
}

void Scheduler::Stop(SequenceHandle handle) {
    auto it = S().sequences.find(handle.id);
    if (it == S().sequences.end()) return;
    if (it->second->running) {
        it->second->stopped = true;  // it is on the stack; finished when it suspends
    } else {
        Finish(handle.id);
    }
}

void Scheduler::StopAll(const Component* owner) {
    // Ids are collected first because Stop may erase from `order`, which would break the loop over
    // it.
    std::vector<uint64_t> ids;
    for (uint64_t id : S().order) {
        if (S().sequences[id]->owner == owner) ids.push_back(id);
    }
    for (uint64_t id : ids) Stop({id});
}

bool Scheduler::IsRunning(uint64_t id) {
    auto it = S().sequences.find(id);
    // A sequence stopped from inside its own run reads as finished at once, though its record
    // stays until it suspends.
    return it != S().sequences.end() && !it->second->stopped;
}

void Scheduler::Delay(Component* owner, float seconds, std::function<void()> call, std::string name) {
    auto d = std::make_shared<DelayedCall>();
    d->owner = owner;
    if (owner) d->ownerLife = owner->life();
    d->dueAt = Time::time() + seconds;
    // RunDue skips calls made in the current frame, so a delay of 0 seconds made in frame 10 runs
    // in frame 11 at the earliest.
    d->frame = Time::frameCount();
    d->call = std::move(call);
    d->name = std::move(name);
    S().delays.push_back(std::move(d));
}

void Scheduler::CancelDelays(const Component* owner, const std::string& name) {
    for (auto& d : S().delays) {
        // An empty name matches all of the owner's delays. The flag is needed besides the erase
        // below, since a running RunDue pass may still hold these calls in its snapshot.
        if (d->owner == owner && (name.empty() || d->name == name)) d->cancelled = true;
    }
    std::erase_if(S().delays, [](const auto& d) { return d->cancelled; });
}

bool Scheduler::HasDelays(const Component* owner, const std::string& name) {
    return std::any_of(S().delays.begin(), S().delays.end(), [&](const auto& d) {
        return !d->cancelled && d->owner == owner && (name.empty() || d->name == name);
    });
}

void Scheduler::RunDue() {
    State& state = S();
    const double now = Time::time();
    const int64_t frame = Time::frameCount();
    // Only the sequences present now; ones started during this pass wait for the next.
    std::vector<uint64_t> snapshot = SnapshotOf(state.order, state.spareOrder);
    for (uint64_t id : snapshot) {
        auto it = state.sequences.find(id);
        if (it == state.sequences.end()) continue;
        Sequence& seq = *it->second;
        // A sequence suspended in this frame waits for a later one, so even Wait(0) cannot resume
        // twice in a frame.
        if (seq.running || seq.stopped || seq.suspendedFrame >= frame) continue;
        // The owner is gone, so the sequence is dropped without resuming a body that may use its
        // members.
        if (seq.owner && !OwnerAlive(seq.ownerLife)) {
            Finish(id);
            continue;
        }
        bool due = false;
        switch (seq.wait.kind) {
            case WaitKind::Seconds: due = now + kTimeEpsilon >= seq.resumeAt; break;
            case WaitKind::NextFrame: due = true; break;
            case WaitKind::EndOfFrame: due = false; break;
            // An Until wait without a condition counts as met.
            case WaitKind::Until: due = !seq.until || seq.until(); break;
        }
        if (due) Resume(seq);
    }
    Recycle(snapshot, state.spareOrder);

    if (state.delays.empty()) return;
    std::vector<std::shared_ptr<DelayedCall>> delays = SnapshotOf(state.delays, state.spareDelays);
    // Due calls run in the order they were made, not by due time: if delays of 0.5 s and then 0.2
    // s fall due in the same frame, the 0.5 s one runs first.
    for (auto& d : delays) {
        if (d->cancelled || d->frame >= frame || now + kTimeEpsilon < d->dueAt) continue;
        // Marked before the call, so a nested pass cannot run it again and HasDelays no longer
        // counts it.
        d->cancelled = true;
        if (d->owner && !OwnerAlive(d->ownerLife)) continue;
        d->call();
    }
    // Removal waits until the loop is over and goes by flag, since the calls may have added
    // delays. It also drops delays not yet due whose owner is gone.
    std::erase_if(state.delays, [](const auto& d) { return d->cancelled || (d->owner && !OwnerAlive(d->ownerLife)); });
    Recycle(delays, state.spareDelays);
}

// Unlike RunDue, this pass accepts waits begun in the current frame: a sequence that asks for the
// end of frame during frame 7's updates resumes at the end of frame 7. Each id is visited once, so
// a loop on EndOfFrame advances one step per pass.
void Scheduler::RunEndOfFrame() {
    State& state = S();
    std::vector<uint64_t> snapshot = SnapshotOf(state.order, state.spareOrder);
    for (uint64_t id : snapshot) {
        auto it = state.sequences.find(id);
        if (it == state.sequences.end()) continue;
        Sequence& seq = *it->second;
        if (seq.running || seq.stopped || seq.wait.kind != WaitKind::EndOfFrame) continue;
        if (seq.owner && !OwnerAlive(seq.ownerLife)) {
            Finish(id);
            continue;
        }
        // A sequence that asked for the end of frame during this frame's end-of-frame pass waits
        // for the next frame's.
        if (seq.suspendedFrame > Time::frameCount()) continue;
        Resume(seq);
    }
    Recycle(snapshot, state.spareOrder);
}

void Scheduler::Reset() {
    auto& s = S();
    // A copy, because Finish erases from `order`. The id counters are not reset, so a handle kept
    // from before cannot match a new sequence.
    std::vector<uint64_t> ids = s.order;
    for (uint64_t id : ids) Finish(id);
    s.delays.clear();
    s.parkedConditions.clear();
}

size_t Scheduler::RunningCount() { return S().sequences.size(); }

}  // namespace engine
