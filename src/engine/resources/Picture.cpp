#include "engine/resources/Picture.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};

// The part of a w x h straight RGBA picture worth storing: its pixels that are not clear, with
// a clear pixel around them where the picture has one; the whole picture when that saves less
// than `minimumSaving`, and nothing when no pixel shows.
Area StoredArea(const uint8_t* pixels, int w, int h, double minimumSaving) {
    auto alphaAt = [&](int x, int y) { return pixels[(static_cast<size_t>(y) * w + x) * 4 + 3]; };
    auto rowClear = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (alphaAt(x, y) != 0) return false;
        return true;
    };
    int top = 0, bottom = h;
    while (top < bottom && rowClear(top)) ++top;
    if (top == bottom) return {};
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
    // Filtering at the content's edge mixes in these clear neighbours, as in the whole picture.
    left = std::max(0, left - 1), top = std::max(0, top - 1);
    right = std::min(w, right + 1), bottom = std::min(h, bottom + 1);
    Area area{left, top, right - left, bottom - top};
    if (static_cast<double>(area.w) * area.h > (1.0 - minimumSaving) * w * h) return {0, 0, w, h};
    return area;
}

// Same rounding as the software renderer's own premultiplication.
uint32_t Scale(uint32_t channel, uint32_t alpha) {
    uint32_t x = channel * alpha + 128;
    return (x + (x >> 8)) >> 8;
}

void SetStored(Picture& picture, const Area& area) {
    bool whole = area.x == 0 && area.y == 0 && area.w == picture.width && area.h == picture.height;
    picture.contentX = area.x, picture.contentY = area.y;
    picture.contentWidth = whole ? -1 : area.w;
    picture.contentHeight = whole ? -1 : area.h;
}

}  // namespace

Picture MakeDecodedPicture(std::string path, int width, int height, const uint8_t* rgba, double minimumSaving) {
    Picture picture;
    picture.path = std::move(path);
    picture.width = std::max(0, width), picture.height = std::max(0, height);
    if (picture.width == 0 || picture.height == 0) return picture;
    const Area area = StoredArea(rgba, picture.width, picture.height, minimumSaving);
    picture.premultiplied.resize(static_cast<size_t>(area.w) * area.h);
    uint32_t* out = picture.premultiplied.data();
    for (int y = 0; y < area.h; ++y) {
        const uint8_t* in = rgba + (static_cast<size_t>(y + area.y) * picture.width + area.x) * 4;
        for (int x = 0; x < area.w; ++x, in += 4) {
            const uint32_t a = in[3];
            *out++ = a == 255 ? (in[0] | in[1] << 8 | in[2] << 16 | 0xFF000000u)
                              : (Scale(in[0], a) | Scale(in[1], a) << 8 | Scale(in[2], a) << 16 | a << 24);
        }
    }
    SetStored(picture, area);
    return picture;
}

void TrimTransparentMargins(Picture& picture, double minimumSaving) {
    const int w = picture.width, h = picture.height;
    if (picture.Trimmed() || w <= 0 || h <= 0 || picture.rgba.size() != static_cast<size_t>(w) * h * 4) return;
    const Area area = StoredArea(picture.rgba.data(), w, h, minimumSaving);
    if (area.w == w && area.h == h) return;
    std::vector<uint8_t> stored(static_cast<size_t>(area.w) * area.h * 4);
    for (int y = 0; y < area.h; ++y)
        std::memcpy(stored.data() + static_cast<size_t>(y) * area.w * 4,
                    picture.rgba.data() + (static_cast<size_t>(y + area.y) * w + area.x) * 4,
                    static_cast<size_t>(area.w) * 4);
    picture.rgba = std::move(stored);
    SetStored(picture, area);
}

}  // namespace engine
