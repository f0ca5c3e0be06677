/*
 * Keeps the SDK's process-wide settings and start-up state behind one mutex and hands callbacks to
 * the ad network thread. The first Initialize posts a delayed job that moves the state from
 * Starting to Ready and answers everyone who called meanwhile; a call after that gets a job of its
 * own. ExecuteInUpdate goes the other way and brings work to the main-thread queue.
 */
#include "sdk/ads/MobileAds.h"

#include <mutex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/AdsStandIn.h"
#include "sdk/ads/AppStateEventNotifier.h"

namespace sdk::ads {
namespace {

enum class Start { NotStarted, Starting, Ready };

struct State {
    std::mutex mutex;
    bool pauseOnBackground = false;
    RequestConfiguration requestConfiguration;
    Start start = Start::NotStarted;
    std::vector<std::function<void(const InitializationStatus&)>> waiting;
};

State& S() {
    static State state;
    return state;
}

InitializationStatus ReadyStatus() {
    InitializationStatus status;
    status.adapters["StandInNetwork"] = {true, "Ready", 0.0};
    return status;
}

}  // namespace

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
    std::lock_guard lock(S().mutex);
    S().pauseOnBackground = pause;
}

bool MobileAds::iOSAppPauseOnBackground() {
    std::lock_guard lock(S().mutex);
    return S().pauseOnBackground;
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    std::lock_guard lock(S().mutex);
    S().requestConfiguration = configuration;
}

RequestConfiguration MobileAds::GetRequestConfiguration() {
    std::lock_guard lock(S().mutex);
    return S().requestConfiguration;
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> done) {
    std::unique_lock lock(S().mutex);
    if (S().start == Start::Ready) {
        lock.unlock();
        AdsStandIn::AdNetworkThread().Post([done = std::move(done)] {
            if (done) done(ReadyStatus());
        });
        return;
    }
    // Queued before the Starting check, so calls made during start-up share the pending job: three
    // calls before it runs give one start and three callbacks, in call order.
    S().waiting.push_back(std::move(done));
    if (S().start == Start::Starting) return;
    S().start = Start::Starting;
    lock.unlock();
    AdsStandIn::AdNetworkThread().Post(
        [] {
            std::vector<std::function<void(const InitializationStatus&)>> callbacks;
            {
                std::lock_guard lock(S().mutex);
                S().start = Start::Ready;
                // Taking the list under the same lock that sets Ready means a concurrent
                // Initialize either lands in this batch or sees Ready and posts its own job. The
                // callbacks then run unlocked, so they may call back into this class without
                // deadlocking on the non-recursive mutex.
                callbacks.swap(S().waiting);
            }
            engine::Log::Debug("Ad network SDK: started");
            InitializationStatus status = ReadyStatus();
            for (auto& cb : callbacks)
                if (cb) cb(status);
        },
        AdsStandIn::Config().initLatency);
}

bool MobileAds::IsInitialized() {
    std::lock_guard lock(S().mutex);
    return S().start == Start::Ready;
}

void MobileAds::OpenAdInspector(std::function<void(const AdError*)> closed) {
    AdsStandIn::AdNetworkThread().Post([closed = std::move(closed)] {
        engine::Log::Debug("Ad network SDK: the ad inspector has nothing to show in this build");
        if (closed) closed(nullptr);
    });
}

void MobileAds::ResetForTesting() {
    AdsStandIn::ResetForTesting();
    AppStateEventNotifier::ResetForTesting();
    AdOverlay::CloseAll();
    // Locked last, so the other resets run without holding a mutex that the start-up job also
    // takes.
    std::lock_guard lock(S().mutex);
    S().pauseOnBackground = false;
    S().requestConfiguration = {};
    S().start = Start::NotStarted;
    S().waiting.clear();
}

void MobileAdsEventExecutor::ExecuteInUpdate(std::function<void()> work) {
    // The generation is read when queuing and compared when running: work queued under 4 is
    // skipped if the number is 5 by then.
    int generation = AdsStandIn::Generation();
    engine::MainThreadQueue::Post([generation, work = std::move(work)] {
        if (generation == AdsStandIn::Generation() && work) work();
    });
}

}  // namespace sdk::ads
