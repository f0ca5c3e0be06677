#include "sdk/remoteconfig/RemoteConfigService.h"

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "sdk/remoteconfig/RemoteConfigFetch.h"

namespace sdk {
namespace {

std::mutex sourceMutex;
std::string configuredSource;
std::atomic<int> generation{0};
std::atomic<int> fetches{0};

RuntimeConfig& Current() {
    static RuntimeConfig config;
    return config;
}

// Set while the workers are being stopped: transfers in flight end at once.
std::atomic<bool> cancelling{false};

/// What one fetch hands to the frame loop.
struct Delivery {
    int generation = 0;
    FetchResult result;
};

/// A fetch whose result waits for its frame (headless runs).
struct PacedFetch {
    double due = 0;  // unscaled game time
    std::future<Delivery> result;
};

// Workers are joined, never detached: a worker must not outlive the queue it posts to, nor the
// TLS library that exit tears down.
struct Workers {
    std::mutex mutex;
    std::vector<std::thread> threads;
    bool paced = false;
    int clockSystem = 0;
    std::vector<PacedFetch> waiting;  // frame loop only
    ~Workers() {
        cancelling = true;
        for (std::thread& t : threads)
            if (t.joinable()) t.join();
    }
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

void Deliver(Delivery delivery) {
    engine::MainThreadQueue::Post([delivery = std::move(delivery)] {
        if (delivery.generation != generation.load()) return;
        Current() = delivery.result.config;
        RemoteConfigService::FetchCompleted.Raise(delivery.result.response);
    });
}

/// Headless frames: hands over every result whose frame has come, waiting for its worker.
void DeliverDueResults() {
    Workers& workers = TheWorkers();
    double now = engine::Time::unscaledTime();
    auto& waiting = workers.waiting;
    size_t due = 0;
    while (due < waiting.size() && waiting[due].due <= now + 1e-9) ++due;
    for (size_t i = 0; i < due; ++i) Deliver(waiting[i].result.get());
    waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(due));
}

}  // namespace

const char* ToString(ConfigOrigin origin) {
    switch (origin) {
        case ConfigOrigin::Default: return "Default";
        case ConfigOrigin::Cached: return "Cached";
        case ConfigOrigin::Remote: return "Remote";
    }
    return "Unknown";
}

void RemoteConfigService::SetSource(std::string source) {
    std::lock_guard lock(sourceMutex);
    configuredSource = std::move(source);
}

std::string RemoteConfigService::source() {
    std::lock_guard lock(sourceMutex);
    return configuredSource;
}

void RemoteConfigService::FetchConfigs(const UserAttributes&, const AppAttributes&) {
    std::string from = source();
    std::string dataDir = engine::Application::persistentDataPath();
    ++fetches;
    engine::Log::Debug(from.empty() ? "Remote config: fetching (no source configured)" : "Remote config: fetching");
    int gen = generation.load();
    Workers& workers = TheWorkers();
    std::lock_guard lock(workers.mutex);
#ifdef STYLEDUEL_SINGLE_THREADED
    // No worker thread. A file source answers at once, so a paced run still sees its result at
    // the frame it is due; an http(s) answer is handed over when the browser has it.
    auto promise = std::make_shared<std::promise<Delivery>>();
    bool paced = workers.paced && from.rfind("http://", 0) != 0 && from.rfind("https://", 0) != 0;
    if (paced) workers.waiting.push_back({engine::Time::unscaledTime() + kPacedLatency, promise->get_future()});
    FetchWithoutThreads(from, dataDir, [gen, paced, promise](FetchResult result) {
        if (paced)
            promise->set_value({gen, std::move(result)});
        else
            Deliver({gen, std::move(result)});
    });
#else
    if (!workers.paced) {
        workers.threads.emplace_back([gen, from = std::move(from), dataDir = std::move(dataDir)] {
            Deliver({gen, FetchOnce(from, dataDir, cancelling)});
        });
        return;
    }
    std::promise<Delivery> promise;
    // Fetches started in one frame are due in the same later frame, in the order they started.
    workers.waiting.push_back({engine::Time::unscaledTime() + kPacedLatency, promise.get_future()});
    workers.threads.emplace_back(
        [gen, from = std::move(from), dataDir = std::move(dataDir), promise = std::move(promise)]() mutable {
            promise.set_value({gen, FetchOnce(from, dataDir, cancelling)});
        });
#endif
}

void RemoteConfigService::SetFramePaced(bool paced) {
    Workers& workers = TheWorkers();
    std::lock_guard lock(workers.mutex);
    workers.paced = paced;
    if (paced && !workers.clockSystem)
        workers.clockSystem = engine::Runtime::AddSystem(engine::FramePhase::Poll, DeliverDueResults);
}

void RemoteConfigService::Shutdown() {
    cancelling = true;
    WaitForWorkers();
    TheWorkers().waiting.clear();
    ++generation;
    cancelling = false;
}

const RuntimeConfig& RemoteConfigService::appConfig() { return Current(); }

int RemoteConfigService::fetchCount() { return fetches.load(); }

void RemoteConfigService::WaitForWorkers() {
    std::vector<std::thread> running;
    {
        Workers& workers = TheWorkers();
        std::lock_guard lock(workers.mutex);
        running.swap(workers.threads);
    }
    for (std::thread& t : running)
        if (t.joinable()) t.join();
}

void RemoteConfigService::ResetForTesting() {
    WaitForWorkers();
    SetFramePaced(false);
    TheWorkers().waiting.clear();
    ++generation;
    fetches = 0;
    Current() = RuntimeConfig{};
    FetchCompleted.Clear();
    SetSource({});
}

}  // namespace sdk
