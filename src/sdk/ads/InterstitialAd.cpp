/*
 * Turns the outcome of the shared load into a loaded or a failed event and detaches both handler
 * lists on destruction.
 */
#include "sdk/ads/InterstitialAd.h"

namespace sdk::ads {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string adUnitId) {
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(adUnitId)));
}

void InterstitialAd::LoadAd(const AdRequest& request) {
    // Capturing this is enough, since StartLoad holds a strong reference while the answer runs.
    StartLoad(request, [this](const LoadOutcome& outcome) {
        if (outcome.fills) {
            OnAdLoaded.Raise();
        } else {
            OnAdFailedToLoad.Raise(outcome.error);
        }
    });
}

void InterstitialAd::DetachHandlers() {
    OnAdLoaded.Clear();
    OnAdFailedToLoad.Clear();
}

}  // namespace sdk::ads
