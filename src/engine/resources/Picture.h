#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A decoded picture: `width` x `height` pixels, four bytes (R, G, B, A) each, rows top down.
struct Picture {
    std::string path;  ///< resource path it was loaded from, without extension ("Avatar/3")
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

}  // namespace engine
