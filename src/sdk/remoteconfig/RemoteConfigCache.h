#pragma once

#include <optional>
#include <string>

namespace sdk {

/// The last good remote settings document, kept as remote-config-cache.json in the data
/// directory. Safe to use from a worker thread (it touches only the file).
class RemoteConfigCache {
public:
    static constexpr const char* kFileName = "remote-config-cache.json";

    /// The cached document text, or nothing when there is none or it cannot be read (or is larger
    /// than `maxBytes`).
    static std::optional<std::string> Read(const std::string& dataDir, size_t maxBytes);
    /// Replaces the cache with `text` through a temporary file and a rename, so a reader sees the
    /// old document or the new one, never a mix. False (with `error`) when it cannot.
    static bool Write(const std::string& dataDir, const std::string& text, std::string& error);
};

}  // namespace sdk
