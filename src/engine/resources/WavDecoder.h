#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/resources/Sound.h"

namespace engine {

/// Decodes a RIFF/WAVE file of PCM samples (8 or 16 bits, one or two channels, any rate).
/// Returns nothing and sets `error` for anything else or a damaged file; never reads past `bytes`.
std::optional<Sound> DecodeWav(std::span<const uint8_t> bytes, std::string& error);

}  // namespace engine
