#include "engine/resources/Picture.h"

#include <algorithm>
#include <cstring>

namespace engine {

void TrimTransparentMargins(Picture& picture, double minimumSaving) {
    const int w = picture.width, h = picture.height;
    if (picture.Trimmed() || w <= 0 || h <= 0 || picture.rgba.size() != static_cast<size_t>(w) * h * 4) return;
    const uint8_t* pixels = picture.rgba.data();
    auto alphaAt = [&](int x, int y) { return pixels[(static_cast<size_t>(y) * w + x) * 4 + 3]; };
    int top = 0, bottom = h;
    auto rowClear = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (alphaAt(x, y) != 0) return false;
        return true;
    };
    while (top < bottom && rowClear(top)) ++top;
    if (top == bottom) {
        picture.contentX = picture.contentY = 0;
        picture.contentWidth = picture.contentHeight = 0;
        picture.rgba.clear();
        picture.rgba.shrink_to_fit();
        return;
    }
    while (rowClear(bottom - 1)) --bottom;
    int left = w, right = 0;
    for (int y = top; y < bottom; ++y) {
        int x = 0;
        while (x < left && alphaAt(x, y) == 0) ++x;
        left = std::min(left, x);
        x = w;
        while (x > right && alphaAt(x - 1, y) == 0) --x;
        right = std::max(right, x);
    }
    // The transparent border the filters read, where the picture has it.
    left = std::max(0, left - 1), top = std::max(0, top - 1);
    right = std::min(w, right + 1), bottom = std::min(h, bottom + 1);
    const int keptW = right - left, keptH = bottom - top;
    const double kept = static_cast<double>(keptW) * keptH;
    if (kept > (1.0 - minimumSaving) * w * h) return;

    std::vector<uint8_t> stored(static_cast<size_t>(keptW) * keptH * 4);
    for (int y = 0; y < keptH; ++y)
        std::memcpy(stored.data() + static_cast<size_t>(y) * keptW * 4,
                    pixels + (static_cast<size_t>(y + top) * w + left) * 4, static_cast<size_t>(keptW) * 4);
    picture.rgba = std::move(stored);
    picture.contentX = left, picture.contentY = top;
    picture.contentWidth = keptW, picture.contentHeight = keptH;
}

}  // namespace engine
