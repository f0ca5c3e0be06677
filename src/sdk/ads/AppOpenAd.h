#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/FullScreenAd.h"
#include "sdk/ads/Handlers.h"

namespace sdk::ads {

/// An app-open ad: loaded through the static Load, shown at most once, as a screen-covering
/// overlay. Its full-screen handlers run on an SDK thread.
class AppOpenAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;

    /// Loads an app-open ad of `adUnitId`; `done` runs on an SDK thread with the ad (error null)
    /// or with the error (ad null). Any thread.
    static void Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback done);

    Handlers<> OnAdFullScreenContentOpened;
    Handlers<> OnAdFullScreenContentClosed;
    Handlers<const AdError&> OnAdFullScreenContentFailed;
    Handlers<> OnAdImpressionRecorded;
    Handlers<const AdValue&> OnAdPaid;

    /// Puts the ad on screen (opened, impression and paid follow) or reports a failure to present
    /// (not loaded, destroyed, shown before, or configured to fail). Closed follows the overlay's
    /// close. Frame loop only.
    void Show();
    ScreenOrientation orientation() const { return orientation_; }

private:
    AppOpenAd(std::string adUnitId, ScreenOrientation orientation)
        : FullScreenAd(std::move(adUnitId)), orientation_(orientation) {}
    void DetachHandlers() override;
    void FailToPresent(std::string message);

    ScreenOrientation orientation_;
    bool shown_ = false;  // frame loop only
};

}  // namespace sdk::ads
