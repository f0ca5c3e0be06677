#include "sdk/ads/SdkWorker.h"

#ifndef STYLEDUEL_SINGLE_THREADED

#include <algorithm>
#include <chrono>

namespace sdk::ads {

SdkWorker::SdkWorker(std::string name) : name_(std::move(name)) {}

SdkWorker::~SdkWorker() { Shutdown(); }

void SdkWorker::Shutdown() {
    std::thread ending;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        jobs_.clear();
        ending = std::move(thread_);
    }
    wake_.notify_all();
    if (ending.joinable()) ending.join();
    std::lock_guard lock(mutex_);
    stop_ = false;
}

bool SdkWorker::threadRunning() const {
    std::lock_guard lock(mutex_);
    return thread_.joinable();
}

double SdkWorker::Now() const {
    if (framePaced_) return frameClock_;
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SdkWorker::SetFramePaced(bool paced, double now) {
    {
        std::lock_guard lock(mutex_);
        if (paced == framePaced_) return;
        double before = Now();
        framePaced_ = paced;
        frameClock_ = now;
        // Queued jobs keep the time they still have to wait.
        double shift = Now() - before;
        for (Job& job : jobs_) job.due += shift;
    }
    wake_.notify_all();
}

void SdkWorker::AdvanceClock(double seconds) {
    std::unique_lock lock(mutex_);
    if (!framePaced_ || seconds <= frameClock_) return;
    frameClock_ = seconds;
    auto due = [this] { return std::any_of(jobs_.begin(), jobs_.end(), [this](const Job& j) { return Runnable(j); }); };
    if (!due()) return;
    // The frame waits for the answers that fall due in it, so a run that outpaces the wall clock
    // still sees each answer at its game moment, whatever the thread scheduling.
    wake_.notify_all();
    idle_.wait(lock, [&] { return stop_ || (!running_ && !due()); });
}

void SdkWorker::EnsureThread() {
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
}

void SdkWorker::Post(std::function<void()> job, double delaySeconds) {
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        double delay = std::clamp(delaySeconds, 0.0, kMaxLatency);
        jobs_.push_back({manual_ ? 0.0 : Now() + delay, ++nextSeq_, std::move(job)});
        EnsureThread();
    }
    wake_.notify_all();
}

void SdkWorker::SetManual(bool manual) {
    {
        std::lock_guard lock(mutex_);
        manual_ = manual;
        // Jobs already queued keep their order but lose (or get) their latency.
        for (Job& job : jobs_) job.due = manual ? 0.0 : Now();
    }
    wake_.notify_all();
}

bool SdkWorker::manual() const {
    std::lock_guard lock(mutex_);
    return manual_;
}

bool SdkWorker::Runnable(const Job& job) const { return manual_ ? job.seq <= pumpThrough_ : job.due <= Now(); }

void SdkWorker::Pump() {
    std::unique_lock lock(mutex_);
    pumpThrough_ = nextSeq_;
    wake_.notify_all();
    idle_.wait(lock, [this] {
        if (running_) return false;
        return std::none_of(jobs_.begin(), jobs_.end(), [this](const Job& j) { return j.seq <= pumpThrough_; });
    });
}

size_t SdkWorker::Pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + (running_ ? 1 : 0);
}

void SdkWorker::Clear() {
    std::unique_lock lock(mutex_);
    jobs_.clear();
    idle_.wait(lock, [this] { return !running_; });
}

void SdkWorker::Loop() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        // Earliest due first; equal due times (and every job in manual mode) keep posting order.
        auto next = std::min_element(jobs_.begin(), jobs_.end(), [this](const Job& a, const Job& b) {
            if (!manual_ && a.due != b.due) return a.due < b.due;
            return a.seq < b.seq;
        });
        if (next == jobs_.end() || !Runnable(*next)) {
            idle_.notify_all();
            if (next != jobs_.end() && !manual_ && !framePaced_) {
                wake_.wait_for(lock, std::chrono::duration<double>(next->due - Now()));
            } else {
                wake_.wait(lock);
            }
            continue;
        }
        Job job = std::move(*next);
        jobs_.erase(next);
        running_ = true;
        lock.unlock();
        job.run();
        job.run = nullptr;  // captured state dies off the lock, like the job itself
        lock.lock();
        running_ = false;
    }
    idle_.notify_all();
}

}  // namespace sdk::ads

#endif
