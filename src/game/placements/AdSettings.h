#pragma once

#include <string>

#include "engine/data/DataAsset.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The ad units, the mediation SDK key and the developers' test device (assets/AdSettings).
/// The ad controllers take from it every id that their scene left empty.
class AdSettings : public engine::DataAsset {
public:
    static constexpr const char* kAssetPath = "AdSettings";

    std::string InterstitialId;
    std::string InterstitialId2;
    std::string InterstitialId3;
    std::string RewardedId;
    std::string RewardedId2;
    std::string RewardedId3;
    std::string AppOpenId;
    /// 32 upper-case hexadecimal digits; ignored (with a warning) when it is not.
    std::string testDeviceId;

    /// Secret of the game's mediation account: handed to the SDK only, never logged.
    std::string MediationSdkKey;
    std::string MediationInterstitialId;
    std::string MediationRewardedId;
    std::string MediationBannerId;

    static void Describe(engine::TypeBuilder<AdSettings>& t);

    /// The settings asset named by `path`, or null (logged) when it cannot be loaded.
    static std::shared_ptr<AdSettings> Load(const std::string& path = kAssetPath);
    /// Whether `id` is 32 upper-case hexadecimal digits.
    static bool IsTestDeviceId(const std::string& id);
};
