#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/AdPlacement.h"

namespace engine {
template <class T>
class TypeBuilder;
}
namespace sdk::ads {
class AppOpenAd;
class InterstitialAd;
class RewardedAd;
struct AdRequest;
struct AdError;
struct AdValue;
struct InitializationStatus;
enum class AppState : int;
}  // namespace sdk::ads

class AdSettings;

/// The game's side of the ad network SDK: starts it, keeps one interstitial, one rewarded and
/// one app-open ad loaded (the first two falling back through three units), and shows the
/// app-open ad when the player returns to the game. Frame loop only, except where noted.
class AdNetworkController : public AdPlacement {
public:
    using DeviceTime = std::chrono::system_clock::time_point;

    static void Describe(engine::TypeBuilder<AdNetworkController>& t);

    /// The first controller created, or null (also once it is freed).
    static AdNetworkController* Instance();

    std::string InterstitialId;
    std::string InterstitialId2;
    std::string InterstitialId3;
    std::string RewardedId;
    std::string RewardedId2;
    std::string RewardedId3;
    std::string AppOpenId;
    /// How long a loaded app-open ad may be shown.
    std::chrono::system_clock::duration APPOPEN_TIMEOUT = std::chrono::hours(4);
    /// Device clock (local wall time) at which the held app-open ad expires.
    DeviceTime appOpenExpireTime{};
    std::shared_ptr<sdk::ads::AppOpenAd> appOpenAd;
    std::shared_ptr<sdk::ads::InterstitialAd> interstitialAd;
    std::shared_ptr<sdk::ads::RewardedAd> rewardedAd;
    /// The app-open ad was asked to show and has been neither dismissed nor failed.
    bool isShowingAppOpenAd = false;
    /// A full-screen ad is on screen.
    bool ShowingAd = false;
    /// Unit ids and the test device id; empty id fields are filled from it when the object wakes.
    std::shared_ptr<AdSettings> settings;

    /// True when no app-open show is pending, an app-open ad is held and it has not expired.
    bool IsAppOpenAdAvailable() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// SDK initialisation callback (any thread); the status is not inspected.
    void HandleInitCompleteAction(const sdk::ads::InitializationStatus& status);
    /// A plain request carrying the game's one sample keyword.
    sdk::ads::AdRequest CreateAdRequest();
    void RequestAndLoadInterstitialAd();
    void RequestAndLoadInterstitialAd2();
    void RequestAndLoadInterstitialAd3();
    void RequestAndLoadRewardedAd();
    void RequestAndLoadRewardedAd2();
    void RequestAndLoadRewardedAd3();
    /// Asks the SDK for a portrait app-open ad for AppOpenId; the answer comes to OnAppOpenAdLoad.
    void RequestAndLoadAppOpenAd();
    /// App-open load result: `error` is null on success, `ad` is null on an error.
    void OnAppOpenAdLoad(std::shared_ptr<sdk::ads::AppOpenAd> ad, const sdk::ads::AdError* error);
    /// Shows the held app-open ad unless it is unavailable or another full-screen ad is up.
    void ShowAppOpenAd();
    /// App foreground/background notification (any thread); the decision runs on the frame loop.
    void OnAppStateChanged(sdk::ads::AppState state);
    /// True when a rewarded ad is loaded and no full-screen ad is on screen.
    bool IsRewardedAdReady() const;
    /// Shows the loaded rewarded ad. On the frame loop later: `onReward` runs once if the player
    /// earned the reward, then `onClosed` when the ad is gone (also when it could not present).
    /// A fresh rewarded ad is loaded after it. False, with nothing called, when none is ready.
    bool ShowRewardedAd(std::function<void()> onReward, std::function<void()> onClosed);
    /// Clears ShowingAd 0.8 seconds from now (a delayed call of OffAdNow).
    void ShowingAdStatus();
    void OffAdNow();
    void OpenAdInspector();
    /// Writes `message` to the debug log on the frame loop, through the SDK's executor. Any thread.
    void PrintStatus(std::string message);

    /// Name reported as the SDK in the ad events of failed interstitial units.
    static constexpr const char* kAdNetworkName = "AdNetwork";
    /// The one keyword every request carries.
    static constexpr const char* kSampleKeyword = "fashion";

private:
    class Anchor;
    void ApplySettings();
    void LoadInterstitialUnit(int unit);
    void LoadRewardedUnit(int unit);
    void OnInterstitialFailed(int unit, std::string message);
    void OnRewardedFailed(int unit, std::string message);
    void SendInterstitialFailedEvent();
    void OnAppOpenDismissed(const std::shared_ptr<sdk::ads::AppOpenAd>& ad);
    void OnAppOpenFailedToPresent(const std::shared_ptr<sdk::ads::AppOpenAd>& ad, const std::string& message);
    void OnAppStateOnFrameLoop(sdk::ads::AppState state);
    void OnRewardedClosed(const std::function<void()>& onClosed);

    static inline engine::Ref<AdNetworkController> instance_;
    // What SDK callbacks reach this controller through; written in Awake only.
    std::shared_ptr<Anchor> anchor_;
    engine::Connection appStateSubscription_;
};
