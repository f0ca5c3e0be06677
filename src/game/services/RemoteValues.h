#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/AdPlacement.h"

namespace engine {
template <class T>
class TypeBuilder;
}
namespace sdk {
enum class ProgressionStatus : int;
struct ConfigResponse;
}  // namespace sdk

/// The persistent services hub: the remote settings, the references to the two ad controllers
/// and every analytics operation. The first instance registers and survives scene loads; a later
/// one removes its own object.
class RemoteValues : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<RemoteValues>& t);

    /// The registered instance, or null before one is created (or after it is freed).
    static RemoteValues* Instance();

    engine::Ref<AdPlacement> MediationManager;
    engine::Ref<AdPlacement> AdNetworkManager;
    bool isShowingBanner = false;
    bool isShowingMediumBanner = false;
    bool isShowingInter = false;
    bool isShowingRewarded = false;
    bool firstCheck = false;
    bool secondCheck = false;
    bool thirdCheck = false;
    bool fourthCheck = false;
    bool fifthCheck = false;
    bool sixthCheck = false;
    bool isShowingAppOpen = false;
    int minFrequency = 0;
    int maxFrequency = 0;
    float AdTimer = 0.0f;
    /// Set by the mediation controller once its banner failed and the ad network took over.
    bool isShowingNetworkBanner = false;

    void Awake() override;
    void Start() override;

    /// Subscribes to fetch results and starts a fetch, if this object is active. Returns at once.
    void FetchRemoteConfiguration();
    /// Applies one fetch result by its origin (remote reads the keys, default sets the fallbacks,
    /// cached keeps every value), then enables both ad controllers. Frame loop only.
    void ApplyRemoteSettings(const sdk::ConfigResponse& response);
    /// Reads every remote key into its field, absent keys giving their fallback values.
    void GetServerPlacementInfoResponse();
    /// Hides the mediation banner unless the ad network's banner has taken its place.
    void HideBanner();

    /// Design event `eventName` to the primary service, then custom event `eventName` to the
    /// secondary service.
    void LogCustomEvent(std::string eventName);
    void LogOpenFirst();
    void LogGameStart();
    void LogPlayerProfile();
    void LogPlayButton();
    void LogCharacterSelected();
    void LogVehicle_Selected();
    void LogWeapon_Selected();
    void LogGameCompleteHome();
    void LogGameCompleteRestart();
    void LogGameCompleteNext();
    void LogGameFailedHome();
    void LogGameFailedRestart();
    void LogGamePauseHome();
    void LogGamePauseRestart();
    void LogGamePauseResume();
    void LogSelectedLevel(int level);
    void LogSelectedMode(int mode);
    void LogModeNSelectedLevel(int mode, int level);
    void LogSelectedEnviornment(int environment);
    void LogSelectedEnviornmentMode(int environment, int mode);
    void LogSelectedEnviornmentModeLevel(int mode, int environment, int level);
    void LogOpenFirst_FTUX();
    /// Design event `eventString` to the primary service only.
    void LogCustomFTUXEvent(std::string eventString);
    void LogLevelStart_FTUX(std::string levelName, int level);
    void LogLevelCompleteFailed_FTUX(std::string levelName, int level, float levelScore);
    void LogLevelCompleteSuccessful_FTUX(std::string levelName, int level, float levelScore);
    void LogLevelStart(int level);
    void LogLevelStart(int mode, int level);
    void LogLevelStart(int mode, int environment, int level);
    void LogLevelCompleteFailed(int level, float levelScore);
    void LogLevelCompleteFailed(int mode, int level, float levelScore);
    void LogLevelCompleteFailed(int mode, int environment, int level, float levelScore);
    void LogLevelCompleteSuccessful(int level, float levelScore);
    void LogLevelCompleteSuccessful(int mode, int level, float levelScore);
    void LogLevelCompleteSuccessful(int mode, int environment, int level, float levelScore);
    void LogTaskStart(std::string taskName);
    void LogTaskFailed(std::string taskName, float taskScore);
    void LogTaskSuccessful(std::string taskName, float taskScore);
    void LogCustomProgression(sdk::ProgressionStatus status, std::string levelName, int level);
    /// Resource event in "Coins": a source when `isAdd`, a sink otherwise.
    void LogResourceEvent(bool isAdd, float Ammount, std::string ItemType);
    /// Resource event in "VirtualCurrency", always a sink.
    void LogRewardEvent(float rewardAmount, std::string rewardType);
    /// Business event in "Virtual Currency" for a shop purchase.
    void LogShopPurchaseEvent(int price, std::string itemID, std::string itemName);

private:
    /// Enables the ad network controller, then the mediation controller.
    void SwitchOnAdControllers();

    static inline engine::Ref<RemoteValues> instance_;
    bool registered_ = false;
    bool subscribed_ = false;
};
