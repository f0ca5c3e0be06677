/*
 * Centres a 9:16 box in a drawable and maps drawable points into its coordinates.
 */
#include "backends/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace sdl {

Letterbox Letterbox::Fit(int drawableWidth, int drawableHeight) {
    int w = std::max(1, drawableWidth), h = std::max(1, drawableHeight);
    Letterbox box;
    // Wider than 9:16: full height with bars left and right; otherwise full width.
    if (static_cast<long long>(w) * 16 > static_cast<long long>(h) * 9) {
        box.height = h;
        // For 1920 x 1080 the width is 607.5 rounded to 608, and x becomes (1920 - 608) / 2 = 656.
        box.width = std::max(1, static_cast<int>(std::lround(h * 9.0 / 16.0)));
    } else {
        box.width = w;
        box.height = std::max(1, static_cast<int>(std::lround(w * 16.0 / 9.0)));
    }
    box.x = (w - box.width) / 2;
    box.y = (h - box.height) / 2;
    return box;
}

engine::Vector2 Letterbox::ToScreen(float drawableX, float drawableY) const {
    // Flips y: the box's top edge maps to height, its bottom edge to 0.
    return {drawableX - x, static_cast<float>(height) - (drawableY - y)};
}

}  // namespace sdl
