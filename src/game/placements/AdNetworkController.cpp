#include "game/placements/AdNetworkController.h"

#include "engine/data/TypeBuilder.h"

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
        .Method("ShowAppOpenAd", &AdNetworkController::ShowAppOpenAd)
        .Method("ShowingAdStatus", &AdNetworkController::ShowingAdStatus)
        .Method("OffAdNow", &AdNetworkController::OffAdNow)
        .Method("OpenAdInspector", &AdNetworkController::OpenAdInspector);
}

bool AdNetworkController::IsAppOpenAdAvailable() const { return false; }
void AdNetworkController::Awake() {
    if (!instance_) instance_.Reset(this);
}
void AdNetworkController::Start() {}
void AdNetworkController::OnDestroy() {}
void AdNetworkController::HandleInitCompleteAction(const sdk::ads::InitializationStatus&) {}
void AdNetworkController::RequestAndLoadInterstitialAd() {}
void AdNetworkController::RequestAndLoadInterstitialAd2() {}
void AdNetworkController::RequestAndLoadInterstitialAd3() {}
void AdNetworkController::RequestAndLoadRewardedAd() {}
void AdNetworkController::RequestAndLoadRewardedAd2() {}
void AdNetworkController::RequestAndLoadRewardedAd3() {}
void AdNetworkController::RequestAndLoadAppOpenAd() {}
void AdNetworkController::OnAppOpenAdLoad(std::shared_ptr<sdk::ads::AppOpenAd>, const sdk::ads::AdError*) {}
void AdNetworkController::ShowAppOpenAd() {}
void AdNetworkController::OnAppStateChanged(sdk::ads::AppState) {}
void AdNetworkController::ShowingAdStatus() {}
void AdNetworkController::OffAdNow() { ShowingAd = false; }
void AdNetworkController::OpenAdInspector() {}
void AdNetworkController::PrintStatus(std::string) {}

ENGINE_REGISTER_TYPE(AdNetworkController);
