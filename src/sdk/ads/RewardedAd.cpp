/*
 * Loads a rewarded ad and lets it be presented once. Show checks its conditions on the calling
 * thread, then gives the overlay a closing callback; results are posted to the ad network thread,
 * so no handler runs inside Show itself. The posted jobs hold weak references, so a pending event
 * does not keep a released ad alive.
 */
#include "sdk/ads/RewardedAd.h"

#include "engine/core/Log.h"
#include "sdk/ads/AdOverlay.h"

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

void RewardedAd::Show(std::function<void(const Reward&)> onUserEarnedReward) {
    if (IsDestroyed()) return FailToPresent("The ad has been destroyed.");
    // Tested before IsLoaded because a successful show clears loaded_, and a second Show would
    // otherwise be reported as not ready. Nothing resets shown_, so another load does not make the
    // same ad showable again.
    if (shown_) return FailToPresent("The ad has already been shown.");
    if (!IsLoaded()) return FailToPresent("The ad is not ready to be shown.");
    const UnitBehaviour behaviour = AdsStandIn::Config().For(adUnitId());
    // Returns before shown_ and loaded_ change, so the same loaded ad can be shown again after
    // this failure.
    if (behaviour.presentFails) return FailToPresent("The ad failed to present.");
    shown_ = true;
    loaded_ = false;

    std::weak_ptr<RewardedAd> self = std::static_pointer_cast<RewardedAd>(shared_from_this());
    const bool earned = behaviour.rewardEarned;
    AdOverlay::Present(adUnitId(), [self, earned, reward = std::move(onUserEarnedReward)] {
        AdsStandIn::AdNetworkThread().Post([self, earned, reward] {
            auto ad = self.lock();
            // Tested when the job runs, not when the overlay closes: destroying the ad in between
            // drops both the reward and the closed event.
            if (!ad || ad->IsDestroyed()) return;
            if (earned && reward) reward(Reward{});
            ad->OnAdFullScreenContentClosed.Raise();
        });
    });
    AdsStandIn::AdNetworkThread().Post([self] {
        if (auto ad = self.lock(); ad && !ad->IsDestroyed()) ad->OnAdFullScreenContentOpened.Raise();
    });
}

void RewardedAd::FailToPresent(std::string message) {
    engine::Log::Debug("Ad network SDK: cannot show rewarded ad of " + adUnitId() + ": " + message);
    AdError error;
    error.code = 1;
    error.message = std::move(message);
    std::weak_ptr<RewardedAd> self = std::static_pointer_cast<RewardedAd>(shared_from_this());
    AdsStandIn::AdNetworkThread().Post([self, error] {
        if (auto ad = self.lock()) ad->OnAdFullScreenContentFailed.Raise(error);
    });
}

void RewardedAd::DetachHandlers() {
    OnAdLoaded.Clear();
    OnAdFailedToLoad.Clear();
    OnAdFullScreenContentOpened.Clear();
    OnAdFullScreenContentClosed.Clear();
    OnAdFullScreenContentFailed.Clear();
}

}  // namespace sdk::ads
