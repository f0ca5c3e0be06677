#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

/// A set of remote settings: a flat JSON object whose values are booleans, numbers or strings,
/// for example {"isShowingBanner": true, "AdTimer": 30, "minFrequency": 2}. Reads are typed and
/// fall back to the caller's default when a key is missing or holds another type.
class RuntimeConfig {
public:
    /// Documents above this size are refused whole.
    static constexpr size_t kMaxDocumentBytes = 64 * 1024;

    /// The settings of `text`, or nothing (with `error`) when it is oversized, not JSON or not an
    /// object; nothing is taken from a refused document. A value that is not a boolean, number or
    /// string (an object, an array, null) is left out, so its key reads as absent.
    static std::optional<RuntimeConfig> Parse(std::string_view text, std::string& error);
    /// The keys Parse left out, in document order.
    const std::vector<std::string>& ignoredKeys() const { return ignored_; }
    /// The document form that Parse reads back to the same settings, within the size limit: the
    /// text this was parsed from ("{}" for no settings).
    std::string Serialize() const;

    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    std::vector<std::string> GetKeys() const;
    bool GetBool(const std::string& key, bool defaultValue = false) const;
    /// A whole number that fits 32 bits; other values read as the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

private:
    const nlohmann::json* Find(const std::string& key) const;
    std::map<std::string, nlohmann::json> values_;
    std::vector<std::string> ignored_;
    std::string document_ = "{}";
};

}  // namespace sdk
