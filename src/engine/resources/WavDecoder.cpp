/*
 * Walks the RIFF chunks once, noting the format fields and a view of the sample bytes, and judges
 * them only when the walk is over, so the two chunks may come in either order. Samples are
 * converted last, once the format checks have settled the sample width and the divisor. The byte
 * helpers check no bounds; the calling code proves the range first.
 */
#include "engine/resources/WavDecoder.h"

#include <algorithm>

namespace engine {
namespace {

uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// Each byte is widened before its shift, since a top byte of 0x80 or more shifted as int would
// reach the sign bit.
uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

bool IsId(std::span<const uint8_t> bytes, size_t at, const char (&id)[5]) {
    for (size_t i = 0; i < 4; ++i) {
        if (bytes[at + i] != static_cast<uint8_t>(id[i])) return false;
    }
    return true;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

std::optional<Sound> DecodeWav(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < 12 || !IsId(bytes, 0, "RIFF") || !IsId(bytes, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    bool haveFormat = false;
    uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t sampleRate = 0;
    std::span<const uint8_t> data;
    bool haveData = false;

    size_t at = 12;
    // A whole eight-byte header must fit, so `available` below cannot wrap under zero.
    while (at + 8 <= bytes.size()) {
        uint32_t size = ReadU32(bytes, at + 4);
        size_t body = at + 8;
        size_t available = bytes.size() - body;
        if (IsId(bytes, at, "fmt ")) {
            if (size < 16 || size > available) {
                error = "damaged format chunk";
                return std::nullopt;
            }
            format = ReadU16(bytes, body);
            channels = ReadU16(bytes, body + 2);
            sampleRate = ReadU32(bytes, body + 4);
            blockAlign = ReadU16(bytes, body + 12);
            bits = ReadU16(bytes, body + 14);
            // The extensible layout keeps the real format code in the first two bytes of its
            // sub-format field, 24 bytes into the chunk.
            if (format == kFormatExtensible && size >= 40) format = ReadU16(bytes, body + 24);
            haveFormat = true;
        } else if (IsId(bytes, at, "data")) {
            // Writers that stream often leave the size unfinished; take the bytes that are there.
            data = bytes.subspan(body, std::min<size_t>(size, available));
            haveData = true;
        }
        if (size > available) break;
        // Chunks are padded to even length: a 5-byte body at 20 puts the next header at 26.
        at = body + size + (size & 1u);
    }

    if (!haveFormat) {
        error = "no format chunk";
        return std::nullopt;
    }
    if (!haveData) {
        error = "no data chunk";
        return std::nullopt;
    }
    if (format != kFormatPcm) {
        error = "unsupported sample format " + std::to_string(format) + " (only PCM)";
        return std::nullopt;
    }
    if (channels < 1 || channels > 2) {
        error = "unsupported channel count " + std::to_string(channels);
        return std::nullopt;
    }
    if (bits != 8 && bits != 16) {
        error = "unsupported sample size " + std::to_string(bits) + " bits";
        return std::nullopt;
    }
    // 16-bit stereo needs a blockAlign of 4. With the checks above this also rules out zero, by
    // which `frames` divides.
    if (sampleRate == 0 || blockAlign != channels * bits / 8) {
        error = "inconsistent format chunk";
        return std::nullopt;
    }

    Sound sound;
    sound.sampleRate = static_cast<int>(sampleRate);
    sound.channels = channels;
    // Rounds down, dropping a cut-off last frame: 10 bytes at blockAlign 4 give 2 frames.
    size_t frames = data.size() / blockAlign;
    size_t count = frames * channels;
    sound.samples.resize(count);
    if (bits == 8) {
        // Eight-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0, 255
        // becomes 32512.
        for (size_t i = 0; i < count; ++i) sound.samples[i] = static_cast<int16_t>((data[i] - 128) * 256);
    } else {
        for (size_t i = 0; i < count; ++i) sound.samples[i] = static_cast<int16_t>(ReadU16(data, i * 2));
    }
    sound.durationSeconds = static_cast<float>(static_cast<double>(frames) / sampleRate);
    return sound;
}

}  // namespace engine
