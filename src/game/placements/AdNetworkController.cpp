/*
 * Loads interstitial, rewarded and app open ads and shows the last two. Awake must come before
 * Start, because it creates the anchor and finds the settings that Start relies on; once the SDK
 * reports that it is initialized, one ad of each kind is requested. A failed interstitial or
 * rewarded unit falls through to the next of three ids. SDK callbacks enter through the anchor,
 * and those that replace ads or change flags are first queued to the frame loop. ShowingAd is the
 * shared flag that keeps a rewarded and an app open ad from opening over each other.
 */
#include "game/placements/AdNetworkController.h"

#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/placements/AdSettings.h"
#include "game/services/RemoteValues.h"
#include "sdk/ads/AppOpenAd.h"
#include "sdk/ads/AppStateEventNotifier.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/ads/RewardedAd.h"
#include "sdk/analytics/PrimaryAnalytics.h"

using sdk::ads::MobileAdsEventExecutor;

/// The SDK calls back on its own threads, possibly while the frame loop is destroying the
/// controller. Every callback goes through this: it runs only while the controller lives, and
/// OnDestroy waits for one that is under way.
class AdNetworkController::Anchor {
public:
    explicit Anchor(AdNetworkController* owner) : owner_(owner) {}
    template <class F>
    void With(F&& f) {
        // Held for the whole of f, so Release cannot return while another thread is still inside
        // the controller.
        std::lock_guard lock(mutex_);
        if (owner_) f(*owner_);
    }
    void Release() {
        std::lock_guard lock(mutex_);
        // From here on With does nothing, even for work that OnFrameLoop queued earlier.
        owner_ = nullptr;
    }

    /// Work for the frame loop, handed over through the SDK's executor.
    template <class F>
    static void OnFrameLoop(const std::shared_ptr<Anchor>& anchor, F f) {
        // The queued work shares ownership of the anchor, so the mutex and the owner pointer
        // outlive the controller. Whether the controller still exists is decided when the work
        // runs, not when it is queued.
        MobileAdsEventExecutor::ExecuteInUpdate([anchor, f = std::move(f)]() mutable { anchor->With(f); });
    }

private:
    // Recursive so that f may re-enter With on the same thread, for instance if an SDK call made
    // inside f invokes its callback before returning; a plain mutex would deadlock there.
    std::recursive_mutex mutex_;
    // Null after Release; read and cleared only under mutex_.
    AdNetworkController* owner_;
};

namespace {

// Any unit other than 1 or 2 gets the third id.
const std::string& Pick(int unit, const std::string& first, const std::string& second, const std::string& third) {
    return unit == 1 ? first : unit == 2 ? second : third;
}

// An id already set on the component wins; the settings only fill the gaps.
void FillIfEmpty(std::string& field, const std::string& value) {
    if (field.empty()) field = value;
}

}  // namespace

AdNetworkController* AdNetworkController::Instance() { return instance_.Get(); }

void AdNetworkController::Describe(engine::TypeBuilder<AdNetworkController>& t) {
    t.Field("InterstitialId", &AdNetworkController::InterstitialId)
        .Field("InterstitialId2", &AdNetworkController::InterstitialId2)
        .Field("InterstitialId3", &AdNetworkController::InterstitialId3)
        .Field("RewardedId", &AdNetworkController::RewardedId)
        .Field("RewardedId2", &AdNetworkController::RewardedId2)
        .Field("RewardedId3", &AdNetworkController::RewardedId3)
        .Field("AppOpenId", &AdNetworkController::AppOpenId)
        .Field("ShowingAd", &AdNetworkController::ShowingAd)
        .Field("settings", &AdNetworkController::settings)
        .Method("ShowAppOpenAd", &AdNetworkController::ShowAppOpenAd)
        .Method("ShowingAdStatus", &AdNetworkController::ShowingAdStatus)
        .Method("OffAdNow", &AdNetworkController::OffAdNow)
        .Method("OpenAdInspector", &AdNetworkController::OpenAdInspector);
}

bool AdNetworkController::IsAppOpenAdAvailable() const {
    // Needs an ad in hand that is not on screen and has not reached the expiry stamped when it
    // loaded. ShowingAd is not part of this test; ShowAppOpenAd checks it separately.
    return !isShowingAppOpenAd && appOpenAd && std::chrono::system_clock::now() < appOpenExpireTime;
}

void AdNetworkController::Awake() {
    // While one controller is registered, a later one does not replace it, though it still gets
    // its own anchor and settings.
    if (!instance_) instance_.Reset(this);
    anchor_ = std::make_shared<Anchor>(this);
    ApplySettings();
}

void AdNetworkController::ApplySettings() {
    // Settings assigned beforehand take precedence over the loaded ones. With neither, the ids
    // stay as they are and Start leaves the SDK off.
    if (!settings) settings = AdSettings::Load();
    if (!settings) return;
    FillIfEmpty(InterstitialId, settings->InterstitialId);
    FillIfEmpty(InterstitialId2, settings->InterstitialId2);
    FillIfEmpty(InterstitialId3, settings->InterstitialId3);
    FillIfEmpty(RewardedId, settings->RewardedId);
    FillIfEmpty(RewardedId2, settings->RewardedId2);
    FillIfEmpty(RewardedId3, settings->RewardedId3);
    FillIfEmpty(AppOpenId, settings->AppOpenId);
}

void AdNetworkController::Start() {
    // Ads are optional to the game: without their settings the SDK is never started.
    if (!settings) {
        engine::Log::Error("Ad network: no ad settings, so no ads in this run");
        return;
    }
    sdk::ads::MobileAds::SetiOSAppPauseOnBackground(true);

    // The simulator is always on the list. The device from the settings joins it only when its id
    // is well formed; a bad or empty id costs a warning and nothing else.
    std::vector<std::string> testDevices{sdk::ads::kSimulatorId};
    const std::string device = settings ? settings->testDeviceId : std::string();
    if (AdSettings::IsTestDeviceId(device)) {
        testDevices.push_back(device);
    } else {
        engine::Log::Warning("Ad network: the test device id is not 32 upper-case hexadecimal digits; left out");
    }
    sdk::ads::RequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = sdk::ads::TagForChildDirectedTreatment::Unspecified;
    configuration.testDeviceIds = std::move(testDevices);
    // Set before Initialize, and so before the first ad request, so that the test devices apply to
    // every load.
    sdk::ads::MobileAds::SetRequestConfiguration(configuration);

    // The callbacks below capture the anchor instead of this, because they may fire after the
    // controller is gone.
    auto anchor = anchor_;
    sdk::ads::MobileAds::Initialize([anchor](const sdk::ads::InitializationStatus& status) {
        anchor->With([&](AdNetworkController& c) { c.HandleInitCompleteAction(status); });
    });
    appStateSubscription_ = sdk::ads::AppStateEventNotifier::Subscribe([anchor](sdk::ads::AppState state) {
        anchor->With([&](AdNetworkController& c) { c.OnAppStateChanged(state); });
    });
}

void AdNetworkController::OnDestroy() {
    // The order matters: first no new state changes arrive, then Release waits out a running
    // callback and turns later ones into no-ops, and only then are the ads destroyed.
    appStateSubscription_.Disconnect();
    if (anchor_) anchor_->Release();
    // The casts give the three pointers one common type, which the braced list needs. A slot that
    // was never filled is null and skipped.
    for (auto* ad : {static_cast<sdk::ads::FullScreenAd*>(interstitialAd.get()),
                     static_cast<sdk::ads::FullScreenAd*>(rewardedAd.get()),
                     static_cast<sdk::ads::FullScreenAd*>(appOpenAd.get())}) {
        if (ad) ad->Destroy();
    }
}

void AdNetworkController::HandleInitCompleteAction(const sdk::ads::InitializationStatus&) {
    engine::Log::Debug("Initialization complete.");
    // Initialization may be reported on an SDK thread, while the ad slots belong to the frame
    // loop. The three loads are started one after another without waiting for any result.
    Anchor::OnFrameLoop(anchor_, [](AdNetworkController& c) {
        engine::Log::Debug("Initialization complete.");
        c.RequestAndLoadInterstitialAd();
        c.RequestAndLoadRewardedAd();
        c.RequestAndLoadAppOpenAd();
    });
}

sdk::ads::AdRequest AdNetworkController::CreateAdRequest() {
    sdk::ads::AdRequest request;
    request.keywords.push_back(kSampleKeyword);
    return request;
}

void AdNetworkController::RequestAndLoadInterstitialAd() { LoadInterstitialUnit(1); }
void AdNetworkController::RequestAndLoadInterstitialAd2() { LoadInterstitialUnit(2); }
void AdNetworkController::RequestAndLoadInterstitialAd3() { LoadInterstitialUnit(3); }
void AdNetworkController::RequestAndLoadRewardedAd() { LoadRewardedUnit(1); }
void AdNetworkController::RequestAndLoadRewardedAd2() { LoadRewardedUnit(2); }
void AdNetworkController::RequestAndLoadRewardedAd3() { LoadRewardedUnit(3); }

void AdNetworkController::LoadInterstitialUnit(int unit) {
    PrintStatus("Requesting interstitial ad " + std::to_string(unit) + ".");
    // The three units share one slot, so requesting unit 2 destroys the object that unit 1 left
    // behind.
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd = sdk::ads::InterstitialAd::Create(Pick(unit, InterstitialId, InterstitialId2, InterstitialId3));
    auto anchor = anchor_;
    // Needs no hop to the frame loop, because PrintStatus only queues its line.
    interstitialAd->OnAdLoaded.Add([anchor, unit] {
        anchor->With(
            [&](AdNetworkController& c) { c.PrintStatus("Interstitial ad " + std::to_string(unit) + " loaded."); });
    });
    interstitialAd->OnAdFailedToLoad.Add([anchor, unit](const sdk::ads::AdError& error) {
        // The next unit, the ad event and the new ad object belong to the frame loop.
        Anchor::OnFrameLoop(anchor, [unit, message = error.GetMessage()](AdNetworkController& c) {
            c.OnInterstitialFailed(unit, message);
        });
    });
    // Called after the handlers are attached, so that even an immediate outcome is heard.
    interstitialAd->LoadAd(CreateAdRequest());
}

// Walks down the units: 1 leads to 2, 2 to 3, and after 3 nothing more is requested from here. The
// failure event goes out for units 1 and 3 but not 2, so a run in which all three fail sends two
// events.
void AdNetworkController::OnInterstitialFailed(int unit, std::string message) {
    PrintStatus("Interstitial ad " + std::to_string(unit) + " failed to load with error: " + message);
    if (unit == 1) {
        SendInterstitialFailedEvent();
        RequestAndLoadInterstitialAd2();
    } else if (unit == 2) {
        RequestAndLoadInterstitialAd3();
    } else {
        SendInterstitialFailedEvent();
    }
}

void AdNetworkController::SendInterstitialFailedEvent() {
    sdk::PrimaryAnalytics::NewAdEvent(sdk::AdAction::FailedShow, sdk::AdType::Interstitial, kAdNetworkName, "");
}

void AdNetworkController::LoadRewardedUnit(int unit) {
    PrintStatus("Requesting rewarded ad " + std::to_string(unit) + ".");
    // Same scheme as the interstitial: one slot for three units, with the previous object
    // destroyed before its replacement is made.
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd = sdk::ads::RewardedAd::Create(Pick(unit, RewardedId, RewardedId2, RewardedId3));
    auto anchor = anchor_;
    rewardedAd->OnAdLoaded.Add([anchor, unit] {
        anchor->With(
            [&](AdNetworkController& c) { c.PrintStatus("Rewarded ad " + std::to_string(unit) + " loaded."); });
    });
    rewardedAd->OnAdFailedToLoad.Add([anchor, unit](const sdk::ads::AdError& error) {
        Anchor::OnFrameLoop(anchor, [unit, message = error.GetMessage()](AdNetworkController& c) {
            c.OnRewardedFailed(unit, message);
        });
    });
    rewardedAd->LoadAd(CreateAdRequest());
}

// Falls through the units like OnInterstitialFailed, but sends no ad event. Each failure, the last
// one included, also schedules the clearing of ShowingAd.
void AdNetworkController::OnRewardedFailed(int unit, std::string message) {
    PrintStatus("Rewarded ad " + std::to_string(unit) + " failed to load with error: " + message);
    if (unit == 1) {
        RequestAndLoadRewardedAd2();
    } else if (unit == 2) {
        RequestAndLoadRewardedAd3();
    }
    ShowingAdStatus();
}

// A loaded ad still counts as not ready while ShowingAd is set.
bool AdNetworkController::IsRewardedAdReady() const { return rewardedAd && rewardedAd->IsLoaded() && !ShowingAd; }

// Returns false, with neither callback used, when no ad is ready. True means only that Show was
// called: onReward runs if the SDK reports the reward, onClosed when the ad closes or fails to
// open.
bool AdNetworkController::ShowRewardedAd(std::function<void()> onReward, std::function<void()> onClosed) {
    if (!IsRewardedAdReady()) return false;
    auto anchor = anchor_;
    rewardedAd->OnAdFullScreenContentOpened.Add([anchor] {
        Anchor::OnFrameLoop(anchor, [](AdNetworkController& c) {
            engine::Log::Debug("Rewarded ad opened.");
            c.ShowingAd = true;
        });
    });
    rewardedAd->OnAdFullScreenContentClosed.Add([anchor, onClosed] {
        Anchor::OnFrameLoop(anchor, [onClosed](AdNetworkController& c) { c.OnRewardedClosed(onClosed); });
    });
    // A failure to open ends like a close, so a caller waiting for onClosed is let go and the next
    // ad is requested.
    rewardedAd->OnAdFullScreenContentFailed.Add([anchor, onClosed](const sdk::ads::AdError& error) {
        Anchor::OnFrameLoop(anchor, [onClosed, message = error.GetMessage()](AdNetworkController& c) {
            c.PrintStatus("Rewarded ad failed to open with error: " + message);
            c.OnRewardedClosed(onClosed);
        });
    });
    // Set before Show because the opened event reaches the flag only through the frame loop; in
    // that gap a return to the foreground could otherwise start an app open ad.
    ShowingAd = true;
    // The reward is queued as well, so onReward runs on the frame loop, where game code expects to
    // be.
    rewardedAd->Show([anchor, onReward](const sdk::ads::Reward&) {
        Anchor::OnFrameLoop(anchor, [onReward](AdNetworkController& c) {
            c.PrintStatus("Rewarded ad earned its reward.");
            if (onReward) onReward();
        });
    });
    return true;
}

// The flag is cleared and the next load started before onClosed runs, so the callback already sees
// this ad as over. Loading restarts at unit 1, whichever unit was shown. An empty onClosed is
// skipped.
void AdNetworkController::OnRewardedClosed(const std::function<void()>& onClosed) {
    engine::Log::Debug("Rewarded ad closed.");
    ShowingAd = false;
    RequestAndLoadRewardedAd();
    if (onClosed) onClosed();
}

void AdNetworkController::RequestAndLoadAppOpenAd() {
    PrintStatus("Requesting app open ad.");
    auto anchor = anchor_;
    // Unlike the other two kinds, this one has a single id with no fallback, and the ad object
    // arrives only with the result.
    sdk::ads::AppOpenAd::Load(AppOpenId, sdk::ads::ScreenOrientation::Portrait, CreateAdRequest(),
                              [anchor](std::shared_ptr<sdk::ads::AppOpenAd> ad, const sdk::ads::AdError* error) {
                                  // The error is copied by value, because the queued work runs
                                  // after this callback has returned and the pointer may no longer
                                  // be valid by then.
                                  std::optional<sdk::ads::AdError> failure;
                                  if (error) failure = *error;
                                  Anchor::OnFrameLoop(anchor, [ad = std::move(ad), failure](AdNetworkController& c) {
                                      c.OnAppOpenAdLoad(ad, failure ? &*failure : nullptr);
                                  });
                              });
}

void AdNetworkController::OnAppOpenAdLoad(std::shared_ptr<sdk::ads::AppOpenAd> ad, const sdk::ads::AdError* error) {
    // A null ad without an error counts as a failure too. Failing leaves any ad already held, and
    // its expiry, untouched.
    if (error || !ad) {
        PrintStatus("App open ad failed to load with error: " + (error ? error->GetMessage() : std::string("no ad")));
        return;
    }
    PrintStatus("App open ad loaded.");
    appOpenAd = std::move(ad);
    // The lifetime is counted from the moment the ad is accepted here, not from the request.
    appOpenExpireTime = std::chrono::system_clock::now() + APPOPEN_TIMEOUT;
}

void AdNetworkController::ShowAppOpenAd() {
    // The same log line covers every refusal: no ad, an expired one, this ad already on screen, or
    // another ad showing.
    if (!IsAppOpenAdAvailable() || ShowingAd) {
        engine::Log::Debug("Showing Ad Thats Why No App Open");
        return;
    }
    auto anchor = anchor_;
    // Weak because the handlers are stored in the ad itself; a shared pointer captured there would
    // make the ad keep itself alive.
    std::weak_ptr<sdk::ads::AppOpenAd> weak = appOpenAd;
    appOpenAd->OnAdFullScreenContentClosed.Add([anchor, weak] {
        Anchor::OnFrameLoop(anchor, [weak](AdNetworkController& c) { c.OnAppOpenDismissed(weak.lock()); });
    });
    appOpenAd->OnAdFullScreenContentFailed.Add([anchor, weak](const sdk::ads::AdError& error) {
        Anchor::OnFrameLoop(anchor, [weak, message = error.GetMessage()](AdNetworkController& c) {
            c.OnAppOpenFailedToPresent(weak.lock(), message);
        });
    });
    appOpenAd->OnAdFullScreenContentOpened.Add([anchor] {
        Anchor::OnFrameLoop(anchor, [](AdNetworkController& c) {
            engine::Log::Debug("App open ad opened.");
            c.ShowingAd = true;
        });
    });
    appOpenAd->OnAdImpressionRecorded.Add([anchor] {
        anchor->With([](AdNetworkController& c) { c.PrintStatus("App open ad recorded an impression."); });
    });
    appOpenAd->OnAdPaid.Add([anchor](const sdk::ads::AdValue& value) {
        anchor->With([&](AdNetworkController& c) {
            c.PrintStatus("App open ad received a paid event. (currency: " + value.currencyCode +
                          ", value: " + std::to_string(value.valueMicros) + ")");
        });
    });
    // This flag blocks a second app open show at once, while ShowingAd follows only when the
    // opened event reaches the frame loop.
    isShowingAppOpenAd = true;
    appOpenAd->Show();
}

void AdNetworkController::OnAppOpenDismissed(const std::shared_ptr<sdk::ads::AppOpenAd>& ad) {
    engine::Log::Debug("App open ad closed.");
    isShowingAppOpenAd = false;
    RequestAndLoadAppOpenAd();
    ShowingAd = false;
    if (ad) ad->Destroy();
    // The replacement was requested above, so the slot is compared first: if it already holds a
    // different ad, that one stays.
    if (!ad || appOpenAd == ad) appOpenAd.reset();
}

void AdNetworkController::OnAppOpenFailedToPresent(const std::shared_ptr<sdk::ads::AppOpenAd>& ad,
                                                   const std::string& message) {
    PrintStatus("App open ad failed to open with error: " + message);
    isShowingAppOpenAd = false;
    if (ad) ad->Destroy();
    if (!ad || appOpenAd == ad) appOpenAd.reset();
}

void AdNetworkController::OnAppStateChanged(sdk::ads::AppState state) {
    engine::Log::Debug(std::string("App State changed to : ") + sdk::ads::ToString(state));
    // The SDK's thread only logs and queues; the decision waits for the frame loop, where
    // ShowingAd is kept.
    Anchor::OnFrameLoop(anchor_, [state](AdNetworkController& c) { c.OnAppStateOnFrameLoop(state); });
}

void AdNetworkController::OnAppStateOnFrameLoop(sdk::ads::AppState state) {
    if (state != sdk::ads::AppState::Foreground) return;
    engine::Log::Debug(std::string("ShowingAd: ") + (ShowingAd ? "true" : "false"));
    RemoteValues* remote = RemoteValues::Instance();
    // The remote switch must be present and on: without a RemoteValues instance, no app open ad is
    // shown on return to the foreground.
    if (!ShowingAd && remote && remote->isShowingAppOpen) {
        ShowAppOpenAd();
    } else {
        engine::Log::Debug("Showing Ad Thats Why No App Open");
    }
}

// Clears ShowingAd through OffAdNow after a short delay instead of at once.
void AdNetworkController::ShowingAdStatus() { Invoke(&AdNetworkController::OffAdNow, 0.8f); }

void AdNetworkController::OffAdNow() { ShowingAd = false; }

void AdNetworkController::OpenAdInspector() {
    auto anchor = anchor_;
    sdk::ads::MobileAds::OpenAdInspector([anchor](const sdk::ads::AdError* error) {
        // Built before the anchor is entered, so its lock is held just long enough to queue the
        // line.
        std::string line = error ? "Ad inspector closed with error: " + error->GetMessage() : "Ad inspector closed.";
        anchor->With([&](AdNetworkController& c) { c.PrintStatus(line); });
    });
}

void AdNetworkController::PrintStatus(std::string message) {
    // Logging is put off to the frame loop, so SDK callbacks can report from their own threads.
    // The text moves into the queued work, which uses nothing of the controller and still prints
    // if it is destroyed meanwhile.
    MobileAdsEventExecutor::ExecuteInUpdate([message = std::move(message)] { engine::Log::Debug(message); });
}
