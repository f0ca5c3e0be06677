/*
 * Drives the mediation SDK from start-up to loaded ads. Awake fills the ids the scene left empty,
 * Start subscribes to the initialized event and starts the SDK, and that event leads to the
 * handlers and first loads of the interstitial, the rewarded ad and the banner. The first two then
 * follow the same loop: a failure counts up and schedules another load after a growing delay, a
 * success sets the count back to zero. The banner has no such loop: a failed load destroys it and
 * sets a flag in RemoteValues.
 */
#include "game/placements/MediationController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/placements/AdSettings.h"
#include "game/services/RemoteValues.h"
#include "sdk/mediation/MediationSdk.h"

using sdk::mediation::MediationSdk;

namespace {

// A value set in the scene wins; the asset only supplies what is missing.
void FillIfEmpty(std::string& field, const std::string& value) {
    if (field.empty()) field = value;
}

}  // namespace

void MediationController::Describe(engine::TypeBuilder<MediationController>& t) {
    t.Field("MediationSdkKey", &MediationController::MediationSdkKey)
        .Field("InterstitialAdUnitId", &MediationController::InterstitialAdUnitId)
        .Field("RewardedAdUnitId", &MediationController::RewardedAdUnitId)
        .Field("BannerAdUnitId", &MediationController::BannerAdUnitId)
        .Field("settings", &MediationController::settings)
        .Method("LoadInterstitial", &MediationController::LoadInterstitial)
        .Method("LoadRewardedAd", &MediationController::LoadRewardedAd)
        .Method("HideBanner", &MediationController::HideBanner);
}

// Attempt 1 waits 2 seconds, attempt 3 waits 8, and from attempt 6 on the wait stays at 64.
float MediationController::RetryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, attempt))); }

void MediationController::Awake() {
    if (!settings) settings = AdSettings::Load();
    // The pointer left null here is what makes Start give up, even if the scene supplied every id
    // itself.
    if (!settings) return;
    FillIfEmpty(MediationSdkKey, settings->MediationSdkKey);
    FillIfEmpty(InterstitialAdUnitId, settings->MediationInterstitialId);
    FillIfEmpty(RewardedAdUnitId, settings->MediationRewardedId);
    FillIfEmpty(BannerAdUnitId, settings->MediationBannerId);
}

void MediationController::Start() {
    // Ads are optional to the game: without their settings the SDK is never started.
    if (!settings) {
        engine::Log::Error("Mediation: no ad settings, so no ads in this run");
        return;
    }
    // The handler goes in before InitializeSdk so that the event cannot be missed, and the key is
    // set before the start that needs it.
    Listen(MediationSdk::OnSdkInitializedEvent.Subscribe(this, &MediationController::OnSdkInitialized));
    MediationSdk::SetSdkKey(MediationSdkKey);
    MediationSdk::InitializeSdk();
}

void MediationController::OnSdkInitialized(const sdk::mediation::SdkConfiguration&) {
    engine::Log::Debug("Mediation SDK initialized");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

void MediationController::InitializeInterstitialAds() {
    // Both handlers must be in place before the first load, or its result could go unheard and no
    // retry would follow.
    Listen(MediationSdk::Interstitial::OnAdLoadedEvent.Subscribe(this, &MediationController::OnInterstitialLoaded));
    Listen(MediationSdk::Interstitial::OnAdLoadFailedEvent.Subscribe(this,
                                                                     &MediationController::OnInterstitialLoadFailed));
    LoadInterstitial();
}

void MediationController::LoadInterstitial() { MediationSdk::LoadInterstitial(InterstitialAdUnitId); }

void MediationController::OnInterstitialLoaded(const std::string&, const sdk::mediation::AdInfo&) {
    engine::Log::Debug("Mediation interstitial loaded");
    interstitialRetryAttempt = 0;
}

void MediationController::OnInterstitialLoadFailed(const std::string&, const sdk::mediation::ErrorInfo& error) {
    // Counting before computing the delay makes the first failure attempt 1, a wait of 2 seconds.
    // The count itself is not capped; RetryDelay limits its effect.
    ++interstitialRetryAttempt;
    float delay = RetryDelay(interstitialRetryAttempt);
    engine::Log::Debug(std::string("Mediation interstitial failed to load with error code: ") +
                       sdk::mediation::ToString(error.code));
    // The delayed load reports back to these same handlers, so retries go on without a limit until
    // one succeeds.
    Invoke(&MediationController::LoadInterstitial, delay);
}

void MediationController::InitializeRewardedAds() {
    Listen(MediationSdk::Rewarded::OnAdLoadedEvent.Subscribe(this, &MediationController::OnRewardedLoaded));
    Listen(MediationSdk::Rewarded::OnAdLoadFailedEvent.Subscribe(this, &MediationController::OnRewardedLoadFailed));
    LoadRewardedAd();
}

void MediationController::LoadRewardedAd() { MediationSdk::LoadRewardedAd(RewardedAdUnitId); }

void MediationController::OnRewardedLoaded(const std::string&, const sdk::mediation::AdInfo&) {
    engine::Log::Debug("Mediation rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

// Keeps its own counter, so failing interstitials do not lengthen the rewarded ad's wait.
void MediationController::OnRewardedLoadFailed(const std::string&, const sdk::mediation::ErrorInfo& error) {
    ++rewardedRetryAttempt;
    float delay = RetryDelay(rewardedRetryAttempt);
    engine::Log::Debug(std::string("Mediation rewarded ad failed to load with error code: ") +
                       sdk::mediation::ToString(error.code));
    Invoke(&MediationController::LoadRewardedAd, delay);
}

void MediationController::InitializeBannerAds() {
    Listen(MediationSdk::Banner::OnAdLoadedEvent.Subscribe(this, &MediationController::OnBannerLoaded));
    Listen(MediationSdk::Banner::OnAdLoadFailedEvent.Subscribe(this, &MediationController::OnBannerLoadFailed));
    // Created hidden: the game never shows it.
    MediationSdk::CreateBanner(BannerAdUnitId, sdk::mediation::BannerPosition::BottomCenter);
}

void MediationController::OnBannerLoaded(const std::string&, const sdk::mediation::AdInfo&) {
    engine::Log::Debug("Mediation banner loaded");
}

void MediationController::OnBannerLoadFailed(const std::string&, const sdk::mediation::ErrorInfo& error) {
    engine::Log::Debug(std::string("Mediation banner failed to load with error code: ") +
                       sdk::mediation::ToString(error.code));
    MediationSdk::DestroyBanner(BannerAdUnitId);
    // Without a RemoteValues instance the flag is skipped. This class never sets it back to false.
    if (RemoteValues* remote = RemoteValues::Instance()) remote->isShowingNetworkBanner = true;
}

void MediationController::HideBanner() { MediationSdk::HideBanner(BannerAdUnitId); }
