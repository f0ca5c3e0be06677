#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/AdTypes.h"
#include "sdk/ads/AdsStandIn.h"

namespace sdk::ads {

/// What the ad network's full-screen ads share: a unit, an asynchronous load answered on an SDK
/// thread, and Destroy, after which no answer or handler of the ad runs any more.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    const std::string& adUnitId() const { return adUnitId_; }
    /// True once a load has filled (and until the ad is destroyed or shown). Any thread.
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    bool IsDestroyed() const { return destroyed_; }
    /// Frees the ad: a load still under way is dropped and the handlers are detached. Any thread.
    void Destroy();

protected:
    explicit FullScreenAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    /// Asks the stand-in for a load of this unit; `answer` runs on the SDK thread after the
    /// unit's latency, unless the ad has been destroyed by then.
    void StartLoad(const AdRequest& request, std::function<void(const LoadOutcome&)> answer);
    virtual void DetachHandlers() = 0;

    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};

private:
    std::string adUnitId_;
};

}  // namespace sdk::ads
