/*
 * Takes an app-open ad from its load request through showing to its events. Load creates the ad
 * and turns the load's outcome into the caller's callback; Show checks the ad's state, puts up an
 * AdOverlay and posts the events to the ad network thread. The posted event jobs hold weak
 * references, so a waiting job does not keep an ad alive.
 */
#include "sdk/ads/AppOpenAd.h"

#include "engine/core/Log.h"
#include "sdk/ads/AdOverlay.h"

namespace sdk::ads {

void AppOpenAd::Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCallback done) {
    std::shared_ptr<AppOpenAd> ad(new AppOpenAd(adUnitId, orientation));
    // The load job holds the ad only weakly; the callback keeps it alive until the answer.
    ad->StartLoad(request, [ad, done = std::move(done)](const LoadOutcome& outcome) {
        if (!done) return;
        if (outcome.fills) {
            done(ad, nullptr);
        } else {
            // The error belongs to the outcome, so a callback that needs it later must copy it.
            done(nullptr, &outcome.error);
        }
    });
}

void AppOpenAd::Show() {
    if (IsDestroyed()) return FailToPresent("The ad has been destroyed.");
    // Showing also clears loaded_, so this check has to come before the one for readiness;
    // otherwise a second show would report "not ready".
    if (shown_) return FailToPresent("The ad has already been shown.");
    if (!IsLoaded()) return FailToPresent("The ad is not ready to be shown.");
    if (AdsStandIn::Config().For(adUnitId()).presentFails) return FailToPresent("The ad failed to present.");
    shown_ = true;
    loaded_ = false;

    std::weak_ptr<AppOpenAd> self = std::static_pointer_cast<AppOpenAd>(shared_from_this());
    AdOverlay::Present(adUnitId(), [self] {
        AdsStandIn::AdNetworkThread().Post([self] {
            if (auto ad = self.lock(); ad && !ad->IsDestroyed()) ad->OnAdFullScreenContentClosed.Raise();
        });
    });
    AdValue value;
    value.valueMicros = AdsStandIn::Config().For(adUnitId()).revenueMicros;
    // One job raises all three, so handlers see opened, impression and paid in that order.
    AdsStandIn::AdNetworkThread().Post([self, value] {
        auto ad = self.lock();
        if (!ad || ad->IsDestroyed()) return;
        ad->OnAdFullScreenContentOpened.Raise();
        ad->OnAdImpressionRecorded.Raise();
        ad->OnAdPaid.Raise(value);
    });
}

void AppOpenAd::FailToPresent(std::string message) {
    engine::Log::Debug("Ad network SDK: cannot show app-open ad of " + adUnitId() + ": " + message);
    AdError error;
    error.code = 1;
    error.message = std::move(message);
    std::weak_ptr<AppOpenAd> self = std::static_pointer_cast<AppOpenAd>(shared_from_this());
    AdsStandIn::AdNetworkThread().Post([self, error] {
        // Unlike the jobs in Show, this one does not skip destroyed ads, since showing a destroyed
        // ad is one of the failures to report.
        if (auto ad = self.lock()) ad->OnAdFullScreenContentFailed.Raise(error);
    });
}

void AppOpenAd::DetachHandlers() {
    OnAdFullScreenContentOpened.Clear();
    OnAdFullScreenContentClosed.Clear();
    OnAdFullScreenContentFailed.Clear();
    OnAdImpressionRecorded.Clear();
    OnAdPaid.Clear();
}

}  // namespace sdk::ads
