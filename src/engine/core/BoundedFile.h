#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Size limits of the files the game reads.
inline constexpr size_t kMaxSettingsFileBytes = size_t{1} << 20;  // scripts and configuration files
inline constexpr size_t kMaxContentFileBytes = size_t{16} << 20;  // scenes, templates, assets, pictures

/// Reads the whole regular file at `path` into `text`. Refuses (false, with `error` naming the
/// file) a missing or unreadable file, anything that is not a regular file (a directory, a
/// device, a pipe) and a file larger than `maxBytes`, without reading past the limit.
bool ReadBoundedFile(const std::string& path, size_t maxBytes, std::string& text, std::string& error);
/// The same into a byte buffer, for binary files (pictures, sounds), without a copy.
bool ReadBoundedFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes, std::string& error);

}  // namespace engine
