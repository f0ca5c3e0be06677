#pragma once

#include <functional>

#include "sdk/ads/AdTypes.h"

namespace sdk::ads {

/// The ad network SDK's entry point (stand-in): settings and asynchronous start-up.
class MobileAds {
public:
    /// iOS only: pause the app while a full-screen ad is up. Recorded, no effect here.
    static void SetiOSAppPauseOnBackground(bool pause);
    static bool iOSAppPauseOnBackground();
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    static RequestConfiguration GetRequestConfiguration();
    /// Starts the SDK; `done` runs once on an SDK thread when it is ready (at once, on that
    /// thread, when it already is). Any thread.
    static void Initialize(std::function<void(const InitializationStatus&)> done);
    static bool IsInitialized();
    /// Opens the ad inspector; `closed` runs on an SDK thread with null on success.
    static void OpenAdInspector(std::function<void(const AdError*)> closed);

    /// Back to not started, with default settings and empty SDK threads.
    static void ResetForTesting();
};

/// Runs work on the frame loop: it is queued for the next frame's main-thread step.
class MobileAdsEventExecutor {
public:
    /// Queues `work` for the frame loop; work queued before a stand-in reset is dropped. Any thread.
    static void ExecuteInUpdate(std::function<void()> work);
};

}  // namespace sdk::ads
