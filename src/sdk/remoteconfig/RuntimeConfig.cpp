/*
 * Parses a JSON object into a map of scalar values and serves typed reads from it. Parse refuses a
 * bad document whole but skips single values of the wrong kind, and it keeps the accepted text so
 * that Serialize can return it unchanged. The getters share Find and return the caller's default
 * when the key is missing, the type differs or the number does not fit.
 */
#include "sdk/remoteconfig/RuntimeConfig.h"

#include <cmath>
#include <limits>

namespace sdk {

std::optional<RuntimeConfig> RuntimeConfig::Parse(std::string_view text, std::string& error) {
    if (text.size() > kMaxDocumentBytes) {
        error = "the document is larger than " + std::to_string(kMaxDocumentBytes) + " bytes";
        return std::nullopt;
    }
    // The false turns exceptions off, so a syntax error gives a discarded value, which the next
    // check catches.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        error = "the document is not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = "the document is not a JSON object";
        return std::nullopt;
    }
    RuntimeConfig config;
    for (auto it = document.begin(); it != document.end(); ++it) {
        const nlohmann::json& value = it.value();
        bool scalar = value.is_boolean() || value.is_string() ||
                      (value.is_number() && (!value.is_number_float() || std::isfinite(value.get<double>())));
        // One odd value must not cost the others: its key simply reads as absent.
        if (!scalar) {
            config.ignored_.push_back(it.key());
            continue;
        }
        config.values_[it.key()] = value;
    }
    config.document_ = std::string(text);
    return config;
}

// Any re-encoding may grow a document past the limit (1e5 comes out as 100000.0, and a pretty
// dump adds blanks), so the cache would refuse what was taken; the accepted bytes always pass.
std::string RuntimeConfig::Serialize() const { return document_; }

// Keys come out in the map's sorted order, not the document's, and without the ignored ones.
std::vector<std::string> RuntimeConfig::GetKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

// The pointer leads into values_, so it holds only as long as this configuration keeps the entry.
const nlohmann::json* RuntimeConfig::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// No conversion takes place: a 1 or "true" in the document gives the default.
bool RuntimeConfig::GetBool(const std::string& key, bool defaultValue) const {
    const nlohmann::json* v = Find(key);
    return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

int RuntimeConfig::GetInt(const std::string& key, int defaultValue) const {
    const nlohmann::json* v = Find(key);
    // A number written with a fraction or exponent is stored as a float, so 30.0 gives the default
    // while 30 is read.
    if (!v || !v->is_number_integer()) return defaultValue;
    // The parser stores non-negative integers as unsigned, so they are compared as such:
    // 3000000000 is above 2147483647 and gives the default. Negative ones take the signed path
    // below.
    if (v->is_number_unsigned()) {
        auto u = v->get<uint64_t>();
        return u <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : defaultValue;
    }
    auto i = v->get<int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max() ? static_cast<int>(i)
                                                                                        : defaultValue;
}

float RuntimeConfig::GetFloat(const std::string& key, float defaultValue) const {
    const nlohmann::json* v = Find(key);
    // Integers are accepted here too, so 30 reads as 30.0.
    if (!v || !v->is_number()) return defaultValue;
    double d = v->get<double>();
    // The range is checked before the cast, as 1e39 fits a double but not a float; it gives the
    // default.
    return std::abs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : defaultValue;
}

std::string RuntimeConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    const nlohmann::json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

}  // namespace sdk
