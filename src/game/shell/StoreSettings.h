#pragma once

#include <memory>
#include <string>

#include "engine/data/DataAsset.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Where the game's store page lives (assets/StoreSettings): the store's app-details address
/// followed by the game's own identifier.
class StoreSettings : public engine::DataAsset {
public:
    static constexpr const char* kAssetPath = "StoreSettings";

    /// The store's app-details page up to the identifier ("https://.../details?id=").
    std::string storePagePrefix;
    /// The game's identifier in the store ("com.company.game").
    std::string appIdentifier;

    static void Describe(engine::TypeBuilder<StoreSettings>& t);

    /// storePagePrefix followed by appIdentifier.
    std::string StorePageUrl() const { return storePagePrefix + appIdentifier; }
    /// The settings asset at `path`, or null (logged) when it cannot be loaded.
    static std::shared_ptr<StoreSettings> Load(const std::string& path = kAssetPath);
};
