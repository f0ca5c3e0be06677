/*
 * Exposes the two store address parts to content and loads the asset that holds them.
 */
#include "game/shell/StoreSettings.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"

void StoreSettings::Describe(engine::TypeBuilder<StoreSettings>& t) {
    t.Field("storePagePrefix", &StoreSettings::storePagePrefix).Field("appIdentifier", &StoreSettings::appIdentifier);
}

std::shared_ptr<StoreSettings> StoreSettings::Load(const std::string& path) {
    std::string error;
    // The cast also gives null for an asset of another type, so the warning covers that case, with
    // a reason only if error was filled.
    auto asset = std::dynamic_pointer_cast<StoreSettings>(engine::AssetDatabase::Load(path, error));
    if (!asset) engine::Log::Warning("StoreSettings: cannot load " + path + (error.empty() ? "" : ": " + error));
    return asset;
}
