/*
 * Registers the engine's types, then three SDK types under their string names.
 */
#include "sdk/SdkTypes.h"

#include "engine/EngineTypes.h"
#include "engine/data/TypeRegistry.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/analytics/SecondaryAnalyticsSettings.h"

namespace sdk {

void RegisterSdkTypes() {
    engine::RegisterEngineTypes();
    // The initialiser of a function-local static runs once, even with concurrent first callers, so
    // later calls skip the registrations.
    static const bool registered = [] {
        using engine::RegisterType;
        RegisterType<ads::AdOverlay>("AdOverlay");
        RegisterType<SecondaryAnalyticsSettings>("SecondaryAnalyticsSettings");
        RegisterType<SecondaryPlatformSettings>("SecondaryPlatformSettings");
        return true;
    }();
    (void)registered;
}

}  // namespace sdk
