#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sdk::ads {

/// What an ad request carries to the network.
struct AdRequest {
    std::vector<std::string> keywords;
};

/// An SDK failure: a load that did not fill, a show that could not present.
struct AdError {
    int code = 0;
    std::string domain = "com.styleduel.ads";
    std::string message;

    const std::string& GetMessage() const { return message; }
};

/// What an impression earned, in micro-units of `currencyCode`.
/// What a rewarded ad pays its watcher, as configured for the unit.
struct Reward {
    std::string type = "Reward";
    double amount = 1;
};

struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};

struct AdapterStatus {
    bool ready = false;
    std::string description;
    double latencySeconds = 0;
};

/// Reported once the SDK has started: the state of each mediation adapter it carries.
struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
};

enum class TagForChildDirectedTreatment : int { Unspecified = -1, False = 0, True = 1 };

/// SDK-wide request settings.
struct RequestConfiguration {
    TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
    std::vector<std::string> testDeviceIds;
};

/// The device id that marks every simulator as a test device.
inline constexpr const char* kSimulatorId = "SIMULATOR";

enum class ScreenOrientation : int { Portrait, Landscape };

/// Whether the app is in front of the player.
enum class AppState : int { Foreground, Background };

const char* ToString(AppState state);

}  // namespace sdk::ads
