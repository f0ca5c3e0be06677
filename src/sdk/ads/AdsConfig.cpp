/*
 * Turns a JSON file or object into per-unit ad behaviour and answers lookups by unit id. Load
 * reads the text within a size bound and passes the parsed tree to Parse, which walks the
 * top-level keys and gives unit objects to ReadUnit; both use ReadNumber for values with a range.
 * Unknown keys are errors, and the first error ends the parse with a message. Parse fills a local
 * configuration, so the caller's one changes only on full success.
 */
#include "sdk/ads/AdsConfig.h"

#include "engine/core/BoundedFile.h"

namespace sdk::ads {
namespace {

using Json = nlohmann::json;

// An absent key counts as success and leaves `out` as it was. The range is inclusive, and `where`
// goes in front of the key, as in "units.a.latency must be a number from 0.000000 to 30.000000".
bool ReadNumber(const Json& j, const char* key, double low, double high, double& out, std::string& error,
                const std::string& where) {
    if (!j.contains(key)) return true;
    const Json& v = j.at(key);
    if (!v.is_number() || v.get<double>() < low || v.get<double>() > high) {
        error = where + key + " must be a number from " + std::to_string(low) + " to " + std::to_string(high);
        return false;
    }
    out = v.get<double>();
    return true;
}

bool ReadUnit(const Json& j, UnitBehaviour& out, std::string& error, const std::string& where) {
    // The comma operator stores the message and then yields false, which keeps each failure a
    // single return.
    if (!j.is_object()) return error = where + " must be an object", false;
    for (const auto& [key, value] : j.items()) {
        if (key == "fill") {
            if (value.is_boolean()) {
                out.fill = value.get<bool>() ? 1.0 : 0.0;
            } else if (!ReadNumber(j, "fill", 0, 1, out.fill, error, where + ".")) {
                return false;
            }
        } else if (key == "latency") {
            if (!ReadNumber(j, "latency", 0, 30, out.latency, error, where + ".")) return false;
        } else if (key == "failFirst") {
            double n = 0;
            if (!ReadNumber(j, "failFirst", 0, 1e6, n, error, where + ".")) return false;
            // The cast drops a fraction, so 2.7 becomes 2; the upper bound of 1e6 keeps the value
            // within int.
            out.failFirst = static_cast<int>(n);
        } else if (key == "errorCode") {
            if (!value.is_number_integer()) return error = where + ".errorCode must be an integer", false;
            out.errorCode = value.get<int>();
        } else if (key == "error") {
            if (!value.is_string()) return error = where + ".error must be a text", false;
            out.error = value.get<std::string>();
        } else if (key == "presentFails") {
            if (!value.is_boolean()) return error = where + ".presentFails must be true or false", false;
            out.presentFails = value.get<bool>();
        } else if (key == "rewardEarned") {
            if (!value.is_boolean()) return error = where + ".rewardEarned must be true or false", false;
            out.rewardEarned = value.get<bool>();
        } else if (key == "revenueMicros") {
            if (!value.is_number_integer()) return error = where + ".revenueMicros must be an integer", false;
            out.revenueMicros = value.get<int64_t>();
        } else {
            return error = where + ": unknown key " + key, false;
        }
    }
    return true;
}

}  // namespace

// The reference points into this configuration. A caller working on a temporary copy has to read
// the field within the same expression.
const UnitBehaviour& AdsConfig::For(const std::string& unitId) const {
    auto it = units.find(unitId);
    return it == units.end() ? defaults : it->second;
}

bool AdsConfig::Parse(const Json& j, AdsConfig& out, std::string& error) {
    if (!j.is_object()) return error = "the ads configuration must be a JSON object", false;
    AdsConfig config;
    for (const auto& [key, value] : j.items()) {
        if (key == "initLatency") {
            if (!ReadNumber(j, "initLatency", 0, 30, config.initLatency, error, "")) return false;
        } else if (key == "overlaySeconds") {
            if (!ReadNumber(j, "overlaySeconds", 0, 3600, config.overlaySeconds, error, "")) return false;
        } else if (key == "seed") {
            // A parsed -1 or 1.5 is not an unsigned number and is refused.
            if (!value.is_number_unsigned()) return error = "seed must be a whole number", false;
            config.seed = value.get<uint64_t>();
        } else if (key == "default") {
            if (!ReadUnit(value, config.defaults, error, "default")) return false;
        } else if (key == "units") {
            if (!value.is_object()) return error = "units must be an object of unit id -> behaviour", false;
            for (const auto& [unit, behaviour] : value.items()) {
                // A unit starts from the defaults, whatever order the keys come in.
                UnitBehaviour b;
                // Reads the default object again for each unit instead of relying on
                // config.defaults being filled already. With a default latency of 2 and a unit
                // that gives only fill 0, the unit ends up with latency 2 and fill 0.
                if (j.contains("default") && !ReadUnit(j.at("default"), b, error, "default")) return false;
                if (!ReadUnit(behaviour, b, error, "units." + unit)) return false;
                config.units[unit] = b;
            }
        } else {
            return error = "unknown key " + key, false;
        }
    }
    out = std::move(config);
    return true;
}

bool AdsConfig::Load(const std::string& path, AdsConfig& out, std::string& error) {
    std::string text;
    if (!engine::ReadBoundedFile(path, engine::kMaxSettingsFileBytes, text, error))
        return error = "cannot read the ads file " + error, false;
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return error = "the ads file " + path + " is not valid JSON", false;
    // Parse does not know the file, so its path is put in front of the message here.
    if (!Parse(j, out, error)) return error = path + ": " + error, false;
    return true;
}

}  // namespace sdk::ads
