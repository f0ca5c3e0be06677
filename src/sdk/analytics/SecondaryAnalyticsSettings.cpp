/*
 * Registers the fields of the settings types under the names used in the data, and picks the block
 * that matches the build platform.
 */
#include "sdk/analytics/SecondaryAnalyticsSettings.h"

#include "engine/data/TypeBuilder.h"
#include "engine/data/TypeRegistry.h"

namespace sdk {

void SecondaryPlatformSettings::Describe(engine::TypeBuilder<SecondaryPlatformSettings>& t) {
    t.Field("enabled", &SecondaryPlatformSettings::enabled)
        .Field("gameId", &SecondaryPlatformSettings::gameId)
        .Field("sdkKey", &SecondaryPlatformSettings::sdkKey);
}

// The choice is made at compile time. Whatever is neither Android nor iOS, macOS included, gets
// the desktop block. The reference points into this asset, so it must not outlive it.
const SecondaryPlatformSettings& SecondaryAnalyticsSettings::Current() const {
#if defined(__ANDROID__)
    return android;
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return ios;
#else
    return desktop;
#endif
}

void SecondaryAnalyticsSettings::Describe(engine::TypeBuilder<SecondaryAnalyticsSettings>& t) {
    t.Field("android", &SecondaryAnalyticsSettings::android)
        .Field("ios", &SecondaryAnalyticsSettings::ios)
        .Field("desktop", &SecondaryAnalyticsSettings::desktop);
}
}  // namespace sdk
