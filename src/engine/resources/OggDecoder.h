#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/resources/Sound.h"

namespace engine {

/// Whether `bytes` start like an Ogg stream ("OggS").
bool LooksLikeOgg(std::span<const uint8_t> bytes);
/// Decodes an Ogg Vorbis file (one or two channels, any rate) into 16-bit samples. Returns
/// nothing and sets `error` for anything else or a damaged file.
std::optional<Sound> DecodeOgg(std::span<const uint8_t> bytes, std::string& error);

}  // namespace engine
