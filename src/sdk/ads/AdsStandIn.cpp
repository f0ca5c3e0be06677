/*
 * Keeps the configuration, load counters and random source behind one mutex, and owns the two
 * workers on which the SDK jobs run. Configure sets the state and the pacing, NextLoad turns a
 * unit's settings into the outcome of one load, and the pump, pending and shutdown calls go to
 * both workers. PaceByFrames ties the workers to the engine's frame clock.
 */
#include "sdk/ads/AdsStandIn.h"

#include <atomic>
#include <mutex>
#include <random>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace sdk::ads {
namespace {

struct State {
    std::mutex mutex;
    AdsConfig config;
    bool headless = false;
    std::map<std::string, int> loads;
    std::mt19937_64 random{1};
};

State& S() {
    static State state;
    return state;
}

// Atomic, so it can be read without taking the state's mutex.
std::atomic<int> generation{0};

void PaceByFrames(bool paced) {
    static int clockSystem = 0;
#ifdef STYLEDUEL_SINGLE_THREADED
    constexpr bool needsClock = true;  // the frame loop runs the SDK's jobs, paced or not
#else
    const bool needsClock = paced;
#endif
    // The kept id stops repeated calls from adding a second clock system; later calls only switch
    // the workers' pacing.
    if (needsClock && !clockSystem) {
        clockSystem = engine::Runtime::AddSystem(engine::FramePhase::Poll, [] {
            double now = engine::Time::unscaledTime();
            AdsStandIn::AdNetworkThread().AdvanceClock(now);
            AdsStandIn::MediationThread().AdvanceClock(now);
        });
    }
    double now = engine::Time::unscaledTime();
    AdsStandIn::AdNetworkThread().SetFramePaced(paced, now);
    AdsStandIn::MediationThread().SetFramePaced(paced, now);
}

}  // namespace

bool AdsStandIn::Configure(const std::string& path, bool headless) {
    {
        // The lock ends with this block because the other Configure overload, called below, takes
        // the same non-recursive mutex.
        std::lock_guard lock(S().mutex);
        S().headless = headless;
    }
    // A fixed-step headless run outpaces the wall clock; latencies follow its frames instead.
    PaceByFrames(headless);
    if (path.empty()) return true;
    AdsConfig config;
    std::string error;
    if (!AdsConfig::Load(path, config, error)) {
        engine::Log::Error(error);
        return false;
    }
    Configure(std::move(config));
    return true;
}

void AdsStandIn::Configure(AdsConfig config) {
    std::lock_guard lock(S().mutex);
    // Restarts the random sequence, so the same seed and the same order of loads repeat the same
    // fills. The load counters are not reset here.
    S().random.seed(config.seed);
    S().config = std::move(config);
}

AdsConfig AdsStandIn::Config() {
    std::lock_guard lock(S().mutex);
    return S().config;
}

bool AdsStandIn::headless() {
    std::lock_guard lock(S().mutex);
    return S().headless;
}

LoadOutcome AdsStandIn::NextLoad(const std::string& unitId) {
    std::lock_guard lock(S().mutex);
    const UnitBehaviour& b = S().config.For(unitId);
    // Counted before it is judged: with failFirst 2, loads 1 and 2 fail, and load 3 is the first
    // that `fill` decides.
    int count = ++S().loads[unitId];
    LoadOutcome out;
    out.latency = b.latency;
    if (count <= b.failFirst || b.fill <= 0) {
        out.fills = false;
    } else if (b.fill < 1) {
        // Only a chance strictly between 0 and 1 draws a number, so units at 0 or 1 do not shift
        // the sequence for the others. A fill of 0.25 succeeds when the draw is below 0.25.
        out.fills = std::uniform_real_distribution<double>(0, 1)(S().random) < b.fill;
    }
    if (!out.fills) {
        out.error.code = b.errorCode;
        out.error.message = b.error;
    }
    return out;
}

int AdsStandIn::LoadCount(const std::string& unitId) {
    std::lock_guard lock(S().mutex);
    auto it = S().loads.find(unitId);
    return it == S().loads.end() ? 0 : it->second;
}

SdkWorker& AdsStandIn::AdNetworkThread() {
    static SdkWorker worker("ad network");
    return worker;
}

SdkWorker& AdsStandIn::MediationThread() {
    static SdkWorker worker("mediation");
    return worker;
}

void AdsStandIn::SetManualPump(bool manual) {
    AdNetworkThread().SetManual(manual);
    MediationThread().SetManual(manual);
}

void AdsStandIn::Pump() {
    AdNetworkThread().Pump();
    MediationThread().Pump();
}

void AdsStandIn::Shutdown() {
    AdNetworkThread().Shutdown();
    MediationThread().Shutdown();
}

size_t AdsStandIn::PendingJobs() { return AdNetworkThread().Pending() + MediationThread().Pending(); }

int AdsStandIn::Generation() { return generation.load(); }

void AdsStandIn::ResetForTesting() {
    // Raised before the queues are emptied, so work that compares generations already finds itself
    // outdated.
    ++generation;
    AdNetworkThread().Clear();
    MediationThread().Clear();
    PaceByFrames(false);
    std::lock_guard lock(S().mutex);
    S().config = AdsConfig();
    S().headless = false;
    S().random.seed(S().config.seed);
    S().loads.clear();
}

}  // namespace sdk::ads
