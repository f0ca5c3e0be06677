#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Decoded sound: signed 16-bit samples, interleaved when there is more than one channel.
struct Sound {
    std::string path;  ///< resource path it was loaded from, without extension ("Sounds/click")
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
    float durationSeconds = 0.0f;
};

}  // namespace engine
