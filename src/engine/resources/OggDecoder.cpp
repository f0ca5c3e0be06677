/*
 * Recognises Ogg data by its signature, has stb_vorbis decode the whole file at once, and copies
 * the result into a Sound.
 */
#include "engine/resources/OggDecoder.h"

#include <cstdlib>

#include <stb_vorbis.h>  // the whole decoder; this is its one translation unit

namespace engine {

bool LooksLikeOgg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && bytes[0] == 'O' && bytes[1] == 'g' && bytes[2] == 'g' && bytes[3] == 'S';
}

std::optional<Sound> DecodeOgg(std::span<const uint8_t> bytes, std::string& error) {
    // The decoder takes its length as an int, so larger input is refused before the cast.
    if (!LooksLikeOgg(bytes) || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        error = "not an Ogg Vorbis file";
        return std::nullopt;
    }
    int channels = 0, rate = 0;
    short* samples = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &samples);
    if (frames < 0 || !samples || channels < 1 || channels > 2 || rate <= 0) {
        std::free(samples);
        error = "damaged Ogg Vorbis data";
        return std::nullopt;
    }
    Sound sound;
    sound.sampleRate = rate;
    sound.channels = channels;
    // frames counts samples per channel: 22050 stereo frames at 44100 Hz give 44100 values but
    // last 0.5 seconds.
    sound.samples.assign(samples, samples + static_cast<size_t>(frames) * channels);
    sound.durationSeconds = static_cast<float>(frames) / static_cast<float>(rate);
    std::free(samples);
    return sound;
}

}  // namespace engine
