/*
 * Imitates an ad mediation SDK: it takes start-up and load requests, waits out a configured
 * latency and raises the matching events. All state sits in one State object reached through S(),
 * without a lock, which holds only while everything runs on the frame loop. A request goes through
 * Load or InitializeSdk to AnswerLater, which hops to the SDK thread for the delay and back to the
 * frame loop for the answer. State is updated before the event is raised, so handlers can query
 * it. Interstitials and rewarded ads are tracked as sets of ready unit ids, banners as a map of
 * their own.
 */
#include "sdk/mediation/MediationSdk.h"

#include <map>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "sdk/ads/AdsStandIn.h"

namespace sdk::mediation {
namespace {

using sdk::ads::AdsStandIn;

struct BannerState {
    BannerPosition position = BannerPosition::BottomCenter;
    bool showing = false;
    bool loaded = false;
};

// Frame loop only: every entry point and every delivered answer runs there.
struct State {
    std::string sdkKey;
    enum class Start { NotStarted, Starting, Ready } start = Start::NotStarted;
    std::set<std::string> readyInterstitials;
    std::set<std::string> readyRewarded;
    std::map<std::string, BannerState> banners;
    // Filled for every kind of load, banners included, and kept when a banner is destroyed.
    std::map<std::string, std::vector<double>> loadTimes;
    int hideBannerCalls = 0;
};

State& S() {
    static State state;
    return state;
}

/// Runs `answer` on the frame loop after the unit's latency has passed on the SDK thread.
void AnswerLater(double latency, std::function<void()> answer) {
    // Taken at the time of the request and compared once the answer is back on the frame loop. If
    // the generation has changed in between, the answer is dropped and no event follows.
    int generation = AdsStandIn::Generation();
    AdsStandIn::MediationThread().Post(
        [generation, answer = std::move(answer)] {
            engine::MainThreadQueue::Post([generation, answer] {
                if (generation == AdsStandIn::Generation()) answer();
            });
        },
        latency);
}

enum class Kind { Interstitial, Rewarded, Banner };

void Load(Kind kind, const std::string& adUnitId) {
    S().loadTimes[adUnitId].push_back(engine::Time::time());
    // The outcome is drawn when the load is requested, not when it is answered, so overlapping
    // loads take their outcomes in request order.
    sdk::ads::LoadOutcome outcome = AdsStandIn::NextLoad(adUnitId);
    AnswerLater(outcome.latency, [kind, adUnitId, outcome] {
        // Null for banners, which is why ready is used only in the branch that excludes them.
        std::set<std::string>* ready = kind == Kind::Interstitial ? &S().readyInterstitials
                                       : kind == Kind::Rewarded   ? &S().readyRewarded
                                                                  : nullptr;
        if (kind == Kind::Banner) {
            auto it = S().banners.find(adUnitId);
            // Neither the loaded nor the failed event is raised in this case.
            if (it == S().banners.end()) return;  // destroyed while loading
            it->second.loaded = outcome.fills;
        } else if (outcome.fills) {
            ready->insert(adUnitId);
        }
        MediationSdk::LoadedEvent& loaded = kind == Kind::Interstitial ? MediationSdk::Interstitial::OnAdLoadedEvent
                                            : kind == Kind::Rewarded   ? MediationSdk::Rewarded::OnAdLoadedEvent
                                                                       : MediationSdk::Banner::OnAdLoadedEvent;
        MediationSdk::FailedEvent& failed = kind == Kind::Interstitial ? MediationSdk::Interstitial::OnAdLoadFailedEvent
                                            : kind == Kind::Rewarded   ? MediationSdk::Rewarded::OnAdLoadFailedEvent
                                                                       : MediationSdk::Banner::OnAdLoadFailedEvent;
        if (outcome.fills) {
            loaded.Raise(adUnitId, AdInfo{adUnitId, "StandInNetwork", 0.0015});
        } else {
            // The outcome's number is mapped to an SDK code here: 3 reaches handlers as NoFill,
            // while the message passes unchanged.
            failed.Raise(adUnitId, ErrorInfo{ErrorCodeFrom(outcome.error.code), outcome.error.message});
        }
    });
}

}  // namespace

void MediationSdk::SetSdkKey(const std::string& sdkKey) { S().sdkKey = sdkKey; }

void MediationSdk::InitializeSdk() {
    // A repeat call while Starting or Ready returns without raising another event.
    if (S().start != State::Start::NotStarted) return;
    S().start = State::Start::Starting;
    bool hasKey = !S().sdkKey.empty();
    if (!hasKey) engine::Log::Warning("Mediation SDK: no SDK key set; starting without an account");
    // hasKey is captured by value, so a key set after this call does not change the reported
    // result.
    AnswerLater(AdsStandIn::Config().initLatency, [hasKey] {
        // Ready is reached without a key too. IsInitialized then returns true although the event
        // says the start was unsuccessful.
        S().start = State::Start::Ready;
        OnSdkInitializedEvent.Raise(SdkConfiguration{hasKey, "ZZ"});
    });
}

bool MediationSdk::IsInitialized() { return S().start == State::Start::Ready; }

void MediationSdk::LoadInterstitial(const std::string& adUnitId) {
    // The unit stops being ready as soon as a new load is asked for, so a failed load leaves it
    // not ready. Rewarded ads work the same way.
    S().readyInterstitials.erase(adUnitId);
    Load(Kind::Interstitial, adUnitId);
}

bool MediationSdk::IsInterstitialReady(const std::string& adUnitId) {
    return S().readyInterstitials.count(adUnitId) > 0;
}

void MediationSdk::LoadRewardedAd(const std::string& adUnitId) {
    S().readyRewarded.erase(adUnitId);
    Load(Kind::Rewarded, adUnitId);
}

bool MediationSdk::IsRewardedAdReady(const std::string& adUnitId) { return S().readyRewarded.count(adUnitId) > 0; }

void MediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    // Replaces an existing entry for the unit, so creating a shown banner again hides it. The
    // entry must exist before the answer arrives, or Load would treat the banner as destroyed.
    S().banners[adUnitId] = BannerState{position, false, false};
    Load(Kind::Banner, adUnitId);
}

void MediationSdk::ShowBanner(const std::string& adUnitId) {
    if (auto it = S().banners.find(adUnitId); it != S().banners.end()) it->second.showing = true;
}

void MediationSdk::HideBanner(const std::string& adUnitId) {
    // Counted before the lookup, so calls for unknown units count too.
    ++S().hideBannerCalls;
    if (auto it = S().banners.find(adUnitId); it != S().banners.end()) it->second.showing = false;
}

void MediationSdk::DestroyBanner(const std::string& adUnitId) { S().banners.erase(adUnitId); }

bool MediationSdk::BannerExists(const std::string& adUnitId) { return S().banners.count(adUnitId) > 0; }

bool MediationSdk::IsBannerShowing(const std::string& adUnitId) {
    auto it = S().banners.find(adUnitId);
    return it != S().banners.end() && it->second.showing;
}

std::vector<double> MediationSdk::LoadRequestTimes(const std::string& adUnitId) {
    // Uses find because indexing the map would add an empty entry for a unit that was never
    // loaded.
    auto it = S().loadTimes.find(adUnitId);
    return it == S().loadTimes.end() ? std::vector<double>{} : it->second;
}

int MediationSdk::HideBannerCalls() { return S().hideBannerCalls; }

void MediationSdk::ResetForTesting() {
    AdsStandIn::ResetForTesting();
    S() = State();
    // The events are static members outside State, so replacing State does not remove their
    // subscribers; each must be cleared by itself.
    OnSdkInitializedEvent.Clear();
    for (auto* e : {&Interstitial::OnAdLoadedEvent, &Rewarded::OnAdLoadedEvent, &Banner::OnAdLoadedEvent}) e->Clear();
    for (auto* e : {&Interstitial::OnAdLoadFailedEvent, &Rewarded::OnAdLoadFailedEvent, &Banner::OnAdLoadFailedEvent})
        e->Clear();
}

}  // namespace sdk::mediation
