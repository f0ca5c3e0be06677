#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backends/software/Framebuffer.h"

namespace software {

/// The framebuffer as PNG bytes (8-bit RGBA, straight alpha). The same pixels always give the
/// same bytes: no time stamp or other varying chunk is written. Empty on failure.
std::vector<uint8_t> EncodePng(const Framebuffer& image);

/// Writes EncodePng(image) to `path`. On failure returns false and sets `error`.
bool WritePng(const std::string& path, const Framebuffer& image, std::string& error);

}  // namespace software
