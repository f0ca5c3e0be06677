/*
 * Spreads the numbered tasks of a batch over worker threads and the caller. Run sets up the batch
 * under the mutex and wakes the workers; they and the caller then take numbers from one atomic
 * counter in Drain until none is left. Run returns once each worker has reported back, so the task
 * may live on the caller's stack.
 */
#include "backends/software/RenderPool.h"

#include <algorithm>

#ifndef STYLEDUEL_RENDER_THREADS
#define STYLEDUEL_RENDER_THREADS 1
#endif

namespace software {

int RenderPool::DefaultThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 8);
}

RenderPool::RenderPool(int threads) {
#if STYLEDUEL_RENDER_THREADS
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { Work(); });
#else
    (void)threads;
#endif
}

RenderPool::~RenderPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    start_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void RenderPool::Drain() {
    for (int i = next_.fetch_add(1, std::memory_order_relaxed); i < count_;
         i = next_.fetch_add(1, std::memory_order_relaxed))
        (*task_)(i);
}

void RenderPool::Run(int count, const std::function<void(int)>& task) {
    if (count <= 0) return;
    if (workers_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) task(i);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        task_ = &task;
        count_ = count;
        next_.store(0, std::memory_order_relaxed);
        // Counts all workers, even those that wake too late to get a number: Run waits for them
        // too, or a late one could read the next batch's fields while they are being set.
        busy_ = static_cast<int>(workers_.size());
        ++batch_;
    }
    start_.notify_all();
    Drain();
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return busy_ == 0; });
    task_ = nullptr;
}

void RenderPool::Work() {
    uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            start_.wait(lock, [&] { return stopping_ || batch_ != seen; });
            if (stopping_) return;
            seen = batch_;
        }
        Drain();
        std::lock_guard lock(mutex_);
        if (--busy_ == 0) finished_.notify_one();
    }
}

}  // namespace software
