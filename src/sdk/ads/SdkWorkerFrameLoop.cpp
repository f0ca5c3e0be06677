// The SDK worker of a build without threads: the same queue, run on the frame loop.
#include "sdk/ads/SdkWorker.h"

#ifdef STYLEDUEL_SINGLE_THREADED

#include <algorithm>
#include <chrono>

namespace sdk::ads {

SdkWorker::SdkWorker(std::string name) : name_(std::move(name)) {}

SdkWorker::~SdkWorker() { Shutdown(); }

void SdkWorker::Shutdown() {
    // Jobs run only from the frame loop, so none is running here unless a job shuts its own
    // worker down; that one finishes, and nothing queued runs after it.
    jobs_.clear();
}

bool SdkWorker::threadRunning() const { return false; }

double SdkWorker::Now() const {
    if (framePaced_) return frameClock_;
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SdkWorker::SetFramePaced(bool paced, double now) {
    if (paced == framePaced_) return;
    double before = Now();
    framePaced_ = paced;
    frameClock_ = now;
    double shift = Now() - before;
    for (Job& job : jobs_) job.due += shift;
}

void SdkWorker::Loop() {
    // Runs what is due, earliest first; jobs that those post and that are due already run too.
    while (!stop_ && !running_) {
        auto next = std::min_element(jobs_.begin(), jobs_.end(), [this](const Job& a, const Job& b) {
            if (!manual_ && a.due != b.due) return a.due < b.due;
            return a.seq < b.seq;
        });
        if (next == jobs_.end() || !Runnable(*next)) return;
        Job job = std::move(*next);
        jobs_.erase(next);
        running_ = true;
        job.run();
        running_ = false;
    }
}

void SdkWorker::AdvanceClock(double seconds) {
    if (framePaced_) {
        if (seconds <= frameClock_) return;
        frameClock_ = seconds;
    }
    if (!manual_) Loop();
}

void SdkWorker::EnsureThread() {}

void SdkWorker::Post(std::function<void()> job, double delaySeconds) {
    if (stop_) return;
    double delay = std::clamp(delaySeconds, 0.0, kMaxLatency);
    jobs_.push_back({manual_ ? 0.0 : Now() + delay, ++nextSeq_, std::move(job)});
}

void SdkWorker::SetManual(bool manual) {
    manual_ = manual;
    for (Job& job : jobs_) job.due = manual ? 0.0 : Now();
}

bool SdkWorker::manual() const { return manual_; }

bool SdkWorker::Runnable(const Job& job) const { return manual_ ? job.seq <= pumpThrough_ : job.due <= Now(); }

void SdkWorker::Pump() {
    pumpThrough_ = nextSeq_;
    Loop();
}

size_t SdkWorker::Pending() const { return jobs_.size() + (running_ ? 1 : 0); }

void SdkWorker::Clear() { jobs_.clear(); }

}  // namespace sdk::ads

#endif
