#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

/// Writes 8-bit RGBA rows as a PNG with fixed settings and no time or text chunks, so the same
/// pixels always give the same bytes. Returns false (and writes nothing usable) on an I/O error.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

/// The same encoding into memory; used by tests and size estimates.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace art
