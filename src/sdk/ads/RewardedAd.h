#pragma once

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

    /// Starts loading; the answer comes to OnAdLoaded or OnAdFailedToLoad. Any thread.
    void LoadAd(const AdRequest& request);

private:
    using FullScreenAd::FullScreenAd;
    void DetachHandlers() override;
};

}  // namespace sdk::ads
