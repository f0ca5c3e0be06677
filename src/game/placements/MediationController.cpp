#include "game/placements/MediationController.h"

#include <algorithm>
#include <cmath>

#include "engine/data/TypeBuilder.h"

void MediationController::Describe(engine::TypeBuilder<MediationController>& t) {
    t.Field("MediationSdkKey", &MediationController::MediationSdkKey)
        .Field("InterstitialAdUnitId", &MediationController::InterstitialAdUnitId)
        .Field("RewardedAdUnitId", &MediationController::RewardedAdUnitId)
        .Field("BannerAdUnitId", &MediationController::BannerAdUnitId)
        .Method("LoadInterstitial", &MediationController::LoadInterstitial)
        .Method("LoadRewardedAd", &MediationController::LoadRewardedAd)
        .Method("HideBanner", &MediationController::HideBanner);
}

float MediationController::RetryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::min(6, attempt))); }

void MediationController::Awake() {}
void MediationController::Start() {}
void MediationController::OnDestroy() {}
void MediationController::InitializeInterstitialAds() {}
void MediationController::LoadInterstitial() {}
void MediationController::InitializeRewardedAds() {}
void MediationController::LoadRewardedAd() {}
void MediationController::InitializeBannerAds() {}
void MediationController::HideBanner() {}

ENGINE_REGISTER_TYPE(MediationController);
