#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/mediation/MediationTypes.h"

namespace sdk::mediation {

/// The mediation SDK (stand-in). Start-up and loads run on its own SDK thread with the latency
/// of the --ads file; every callback event is raised on the frame loop, as the SDK delivers
/// them to the game. Call it from the frame loop.
class MediationSdk {
public:
    using LoadedEvent = engine::Event<const std::string&, const AdInfo&>;
    using FailedEvent = engine::Event<const std::string&, const ErrorInfo&>;

    static inline engine::Event<const SdkConfiguration&> OnSdkInitializedEvent;
    struct Interstitial {
        static inline LoadedEvent OnAdLoadedEvent;
        static inline FailedEvent OnAdLoadFailedEvent;
    };
    struct Rewarded {
        static inline LoadedEvent OnAdLoadedEvent;
        static inline FailedEvent OnAdLoadFailedEvent;
    };
    struct Banner {
        static inline LoadedEvent OnAdLoadedEvent;
        static inline FailedEvent OnAdLoadFailedEvent;
    };

    /// The key of the game's account; kept, never written to the log.
    static void SetSdkKey(const std::string& sdkKey);
    /// Starts the SDK; OnSdkInitializedEvent follows (unsuccessful without an SDK key).
    static void InitializeSdk();
    static bool IsInitialized();

    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);

    /// Creates a banner, hidden until ShowBanner, and starts loading it.
    static void CreateBanner(const std::string& adUnitId, BannerPosition position);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static void DestroyBanner(const std::string& adUnitId);
    static bool BannerExists(const std::string& adUnitId);
    static bool IsBannerShowing(const std::string& adUnitId);

    /// Game time (Time::time) of every load asked for `adUnitId` since the last reset.
    static std::vector<double> LoadRequestTimes(const std::string& adUnitId);
    /// HideBanner calls since the last reset, for every unit.
    static int HideBannerCalls();

    /// Back to not started: no banners, no ready ads, no subscribers, empty SDK threads.
    static void ResetForTesting();
};

}  // namespace sdk::mediation
