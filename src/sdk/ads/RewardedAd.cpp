#include "sdk/ads/RewardedAd.h"

namespace sdk::ads {

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string adUnitId) {
    return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(adUnitId)));
}

void RewardedAd::LoadAd(const AdRequest& request) {
    StartLoad(request, [this](const LoadOutcome& outcome) {
        if (outcome.fills) {
            OnAdLoaded.Raise();
        } else {
            OnAdFailedToLoad.Raise(outcome.error);
        }
    });
}

void RewardedAd::DetachHandlers() {
    OnAdLoaded.Clear();
    OnAdFailedToLoad.Clear();
}

}  // namespace sdk::ads
