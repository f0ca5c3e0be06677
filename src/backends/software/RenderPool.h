#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace software {

/// A small fixed pool of worker threads that runs one batch of tasks at a time, the calling
/// thread taking part. Built with STYLEDUEL_RENDER_THREADS=0 it starts no threads and runs
/// every task on the caller.
///
/// Lock contract: Run() takes the pool's mutex only to hand out a batch and to wait for its
/// end; the tasks themselves run without it and must not share writable state. Run() is for
/// one thread at a time (the frame thread).
class RenderPool {
public:
    /// `threads` counts the caller: 1 starts no worker.
    explicit RenderPool(int threads);
    ~RenderPool();
    RenderPool(const RenderPool&) = delete;
    RenderPool& operator=(const RenderPool&) = delete;

    /// Threads that run tasks, the caller included.
    int size() const { return static_cast<int>(workers_.size()) + 1; }
    /// Runs task(0) .. task(count - 1) across the pool and returns when all have finished.
    void Run(int count, const std::function<void(int)>& task);

    /// The default size: the cores available less one, at least 1 and at most 8.
    static int DefaultThreads();

private:
    void Work();
    void Drain();

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable start_, finished_;
    const std::function<void(int)>* task_ = nullptr;
    int count_ = 0;
    uint64_t batch_ = 0;
    int busy_ = 0;  // workers still inside the current batch
    bool stopping_ = false;
    std::atomic<int> next_{0};
};

}  // namespace software
