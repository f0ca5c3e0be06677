#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/FullScreenAd.h"
#include "sdk/ads/Handlers.h"

namespace sdk::ads {

/// A rewarded ad of one unit. Attach the handlers, then LoadAd; they run on an SDK thread.
class RewardedAd : public FullScreenAd {
public:
    static std::shared_ptr<RewardedAd> Create(std::string adUnitId);

    Handlers<> OnAdLoaded;
    Handlers<const AdError&> OnAdFailedToLoad;
    Handlers<> OnAdFullScreenContentOpened;
    Handlers<> OnAdFullScreenContentClosed;
    Handlers<const AdError&> OnAdFullScreenContentFailed;

    /// Starts loading; the answer comes to OnAdLoaded or OnAdFailedToLoad. Any thread.
    void LoadAd(const AdRequest& request);
    /// Puts the loaded ad on screen once. When the overlay closes, `onUserEarnedReward` runs first
    /// if the unit's ad was watched to its end (rewardEarned), then OnAdFullScreenContentClosed;
    /// a show that cannot present reports OnAdFullScreenContentFailed. Both on an SDK thread.
    /// Frame loop only.
    void Show(std::function<void(const Reward&)> onUserEarnedReward);

private:
    using FullScreenAd::FullScreenAd;
    void DetachHandlers() override;
    void FailToPresent(std::string message);

    bool shown_ = false;  // frame loop only
};

}  // namespace sdk::ads
