#pragma once

#include <string>

#include "engine/data/DataAsset.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace sdk {

/// The secondary analytics service's settings for one platform.
struct SecondaryPlatformSettings {
    bool enabled = false;
    std::string gameId;
    /// Secret of the game's account; read from the asset and handed to the service only.
    std::string sdkKey;

    static void Describe(engine::TypeBuilder<SecondaryPlatformSettings>& t);
};

/// The secondary analytics service's settings data asset (assets/SecondaryAnalyticsSettings).
class SecondaryAnalyticsSettings : public engine::DataAsset {
public:
    static constexpr const char* kAssetPath = "SecondaryAnalyticsSettings";

    SecondaryPlatformSettings android;
    SecondaryPlatformSettings ios;
    SecondaryPlatformSettings desktop;

    /// The settings of the platform this build runs on.
    const SecondaryPlatformSettings& Current() const;

    static void Describe(engine::TypeBuilder<SecondaryAnalyticsSettings>& t);
};

}  // namespace sdk
