#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdk::ads {

/// One SDK thread of an ad stand-in: runs posted jobs in the order they fall due, after their
/// latency. In manual mode latency is ignored and jobs wait for Pump(), so tests decide when the
/// SDK "answers" while the answers still arrive on the SDK's own thread.
/// A single-threaded build (the browser page) has no SDK thread: jobs run on the frame loop,
/// inside AdvanceClock (which, not frame-paced, then reads the wall clock) and Pump.
class SdkWorker {
public:
    explicit SdkWorker(std::string name);
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    /// Queues `job` to run on the worker thread after `delaySeconds` (clamped to 0..kMaxLatency).
    /// Any thread.
    void Post(std::function<void()> job, double delaySeconds = 0);
    /// Manual mode: jobs run only when pumped, in the order they were posted.
    void SetManual(bool manual);
    bool manual() const;
    /// Frame-paced mode (headless runs): latency counts in frame time, as given to AdvanceClock,
    /// instead of on the wall clock, so a fixed-step run that outpaces real time sees the same
    /// answers at the same game moments.
    /// `now` is the frame clock at the switch (unscaled game time).
    void SetFramePaced(bool paced, double now = 0);
    /// Frame-paced mode: the frame clock now reads `seconds` (unscaled game time); returns once
    /// the jobs due by then have run on the worker. Frame loop.
    void AdvanceClock(double seconds);
    /// Manual mode: runs every job queued before the call on the worker thread and returns once
    /// they are done; jobs they post wait for the next pump. Not from the worker thread itself.
    void Pump();
    /// Jobs queued and not yet finished.
    size_t Pending() const;
    /// Drops every queued job and waits for a running one to finish.
    void Clear();
    /// Drops every queued job, waits for a running one and ends the thread, so nothing runs on
    /// it while the process exits; a later Post starts a new thread. Not from the worker itself.
    void Shutdown();
    /// Whether the worker thread is running.
    bool threadRunning() const;

    /// The longest latency a job may be given, in seconds.
    static constexpr double kMaxLatency = 30.0;

private:
    struct Job {
        double due;  // seconds on the worker's steady clock
        uint64_t seq;
        std::function<void()> run;
    };
    void Loop();
    void EnsureThread();                  // caller holds mutex_
    double Now() const;                   // caller holds mutex_
    bool Runnable(const Job& job) const;  // caller holds mutex_

    std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Job> jobs_;
    uint64_t nextSeq_ = 0;
    uint64_t pumpThrough_ = 0;
    bool manual_ = false;
    bool framePaced_ = false;
    double frameClock_ = 0;
    bool running_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace sdk::ads
