#pragma once

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace art {

/// One generated picture: its resource path (without ".png"), its size and how to draw it.
struct Picture {
    std::string path;
    int width = 0;
    int height = 0;
    std::function<void(Canvas&)> draw;
};

/// Every picture the game loads, in a fixed order.
std::vector<Picture> allPictures();

/// Item counts of the eleven wardrobe categories, by category index.
const std::vector<int>& wardrobeCounts();

/// Draws `picture` on a fresh canvas of its size.
void render(const Picture& picture, Canvas& canvas);

}  // namespace art
