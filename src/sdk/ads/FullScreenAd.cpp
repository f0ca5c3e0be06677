/*
 * Carries one load from request to answer: the outcome is drawn at the call, and the answer waits
 * out its latency on the SDK thread.
 */
#include "sdk/ads/FullScreenAd.h"

#include "engine/core/Log.h"

namespace sdk::ads {

void FullScreenAd::Destroy() {
    if (destroyed_.exchange(true)) return;
    loaded_ = false;
    DetachHandlers();
}

void FullScreenAd::StartLoad(const AdRequest& request, std::function<void(const LoadOutcome&)> answer) {
    LoadOutcome outcome = AdsStandIn::NextLoad(adUnitId_);
    engine::Log::Debug("Ad network SDK: loading unit " + adUnitId_ + " (" + std::to_string(request.keywords.size()) +
                       " keyword(s))");
    // The weak pointer lets a dropped ad die during the wait, while the lock keeps it alive as
    // answer runs.
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    AdsStandIn::AdNetworkThread().Post(
        [self, outcome, answer = std::move(answer)] {
            auto ad = self.lock();
            if (!ad || ad->destroyed_) return;
            if (outcome.fills) ad->loaded_ = true;
            answer(outcome);
        },
        outcome.latency);
}

}  // namespace sdk::ads
