/*
 * Registers the ad settings fields by name, loads the asset with a check of its type, and tests
 * the form of a test device id.
 */
#include "game/placements/AdSettings.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"

void AdSettings::Describe(engine::TypeBuilder<AdSettings>& t) {
    t.Field("InterstitialId", &AdSettings::InterstitialId)
        .Field("InterstitialId2", &AdSettings::InterstitialId2)
        .Field("InterstitialId3", &AdSettings::InterstitialId3)
        .Field("RewardedId", &AdSettings::RewardedId)
        .Field("RewardedId2", &AdSettings::RewardedId2)
        .Field("RewardedId3", &AdSettings::RewardedId3)
        .Field("AppOpenId", &AdSettings::AppOpenId)
        .Field("testDeviceId", &AdSettings::testDeviceId)
        .Field("MediationSdkKey", &AdSettings::MediationSdkKey)
        .Field("MediationInterstitialId", &AdSettings::MediationInterstitialId)
        .Field("MediationRewardedId", &AdSettings::MediationRewardedId)
        .Field("MediationBannerId", &AdSettings::MediationBannerId);
}

std::shared_ptr<AdSettings> AdSettings::Load(const std::string& path) {
    std::string error;
    // A failed load and an asset of another class both end as null here; the message tells them
    // apart by `error`, an empty one being reported as the wrong type.
    auto asset = std::dynamic_pointer_cast<AdSettings>(engine::AssetDatabase::Load(path, error));
    if (!asset)
        engine::Log::Error("Ad settings unavailable: " + (error.empty() ? path + " is of another type" : error));
    return asset;
}

bool AdSettings::IsTestDeviceId(const std::string& id) {
    if (id.size() != 32) return false;
    // Lower-case letters fail as well, so an id containing "a" to "f" has to be upper-cased before
    // it is stored.
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}
