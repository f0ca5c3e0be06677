#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/services/AdPlacement.h"

namespace engine {
template <class T>
class TypeBuilder;
}
namespace sdk::mediation {
struct AdInfo;
struct ErrorInfo;
struct SdkConfiguration;
}  // namespace sdk::mediation

class AdSettings;

/// The game's side of the mediation SDK: starts it, keeps an interstitial and a rewarded ad
/// loaded with growing retry delays, and creates one hidden banner at the bottom centre. A
/// banner that fails to load is dropped and the ad network's banner is flagged as the fallback.
/// Frame loop only: the mediation SDK delivers its callbacks there.
class MediationController : public AdPlacement {
public:
    static void Describe(engine::TypeBuilder<MediationController>& t);

    std::string MediationSdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    /// Consecutive failed interstitial loads since the last success.
    int interstitialRetryAttempt = 0;
    /// Consecutive failed rewarded loads since the last success.
    int rewardedRetryAttempt = 0;
    /// SDK key and unit ids; empty fields are filled from it when the object wakes.
    std::shared_ptr<AdSettings> settings;

    /// Seconds to wait before the next load after failure number `attempt` (1-based): 2^min(6, n).
    static float RetryDelay(int attempt);

    void Awake() override;
    void Start() override;

    /// Attaches the interstitial handlers, then loads the first interstitial.
    void InitializeInterstitialAds();
    /// Asks the SDK to load an interstitial for InterstitialAdUnitId.
    void LoadInterstitial();
    /// Attaches the rewarded handlers, then loads the first rewarded ad.
    void InitializeRewardedAds();
    /// Asks the SDK to load a rewarded ad for RewardedAdUnitId.
    void LoadRewardedAd();
    /// Attaches the banner handlers, then creates the (hidden) banner at the bottom centre.
    void InitializeBannerAds();
    /// Hides the banner of BannerAdUnitId.
    void HideBanner() override;

private:
    void OnSdkInitialized(const sdk::mediation::SdkConfiguration& config);
    void OnInterstitialLoaded(const std::string& adUnitId, const sdk::mediation::AdInfo& info);
    void OnInterstitialLoadFailed(const std::string& adUnitId, const sdk::mediation::ErrorInfo& error);
    void OnRewardedLoaded(const std::string& adUnitId, const sdk::mediation::AdInfo& info);
    void OnRewardedLoadFailed(const std::string& adUnitId, const sdk::mediation::ErrorInfo& error);
    void OnBannerLoaded(const std::string& adUnitId, const sdk::mediation::AdInfo& info);
    void OnBannerLoadFailed(const std::string& adUnitId, const sdk::mediation::ErrorInfo& error);
};
