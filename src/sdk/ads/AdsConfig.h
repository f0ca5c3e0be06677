#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace sdk::ads {

/// How one ad unit of the stand-ins answers.
struct UnitBehaviour {
    /// Chance that a load fills, 0..1 (true/false in the file read as 1/0).
    double fill = 1.0;
    /// Seconds from the request to the answer (real time, at most 30).
    double latency = 0.5;
    /// The first N loads of the unit fail, whatever `fill` says.
    int failFirst = 0;
    int errorCode = 3;
    std::string error = "No fill.";
    /// A show of a full-screen ad of this unit fails to present.
    bool presentFails = false;
    /// A shown rewarded ad of this unit is watched to its end and earns its reward when it closes.
    bool rewardEarned = true;
    /// What one impression earns, in micro-units of USD.
    int64_t revenueMicros = 1500;
};

/// The behaviour of both ad stand-ins, normally read from the --ads file.
struct AdsConfig {
    /// Seconds each SDK takes to start.
    double initLatency = 0.5;
    /// A shown full-screen ad closes itself after this many seconds in headless runs; 0 keeps
    /// it until its close button is tapped.
    double overlaySeconds = 5.0;
    /// Seed of the fill draws.
    uint64_t seed = 1;
    UnitBehaviour defaults;
    std::map<std::string, UnitBehaviour> units;

    /// The behaviour of `unitId`: its own entry, else the defaults.
    const UnitBehaviour& For(const std::string& unitId) const;

    /// Reads a configuration object; false with `error` naming the bad key.
    static bool Parse(const nlohmann::json& j, AdsConfig& out, std::string& error);
    /// Reads the file at `path`; false with `error` when it is missing or malformed.
    static bool Load(const std::string& path, AdsConfig& out, std::string& error);
};

}  // namespace sdk::ads
