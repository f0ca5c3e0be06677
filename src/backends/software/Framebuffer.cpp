/*
 * Converts between straight RGBA bytes and the premultiplied words held in the pixel vector.
 * Colours come in through Premultiply; pixels go out through ToStraight, which Pixel and
 * StraightSpan share. Pixel checks its coordinates, while StraightSpan relies on the caller for a
 * valid row and range.
 */
#include "backends/software/Framebuffer.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace software {

static_assert(std::endian::native == std::endian::little, "pixels are packed as little-endian RGBA words");

namespace {

// Rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha must not be 0,
// a case ToStraight takes out first; the cap holds a channel larger than its alpha at 255.
uint8_t Unpremultiply(uint32_t channel, uint32_t alpha) {
    return static_cast<uint8_t>(std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

// Divides by 255 with rounding but without a division: 200 at alpha 128 gives x = 25728, then
// (25728 + 100) >> 8 = 100.
uint8_t Scale(uint32_t channel, uint32_t alpha) {
    uint32_t x = channel * alpha + 128;
    return static_cast<uint8_t>((x + (x >> 8)) >> 8);
}

void ToStraight(uint32_t p, uint8_t* out) {
    uint32_t a = p >> 24;
    if (a == 255) {
        out[0] = p & 255, out[1] = (p >> 8) & 255, out[2] = (p >> 16) & 255, out[3] = 255;
    } else if (a == 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
    } else {
        out[0] = Unpremultiply(p & 255, a), out[1] = Unpremultiply((p >> 8) & 255, a);
        out[2] = Unpremultiply((p >> 16) & 255, a), out[3] = static_cast<uint8_t>(a);
    }
}

}  // namespace

uint32_t Premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return static_cast<uint32_t>(Scale(r, a)) | static_cast<uint32_t>(Scale(g, a)) << 8 |
           static_cast<uint32_t>(Scale(b, a)) << 16 | static_cast<uint32_t>(a) << 24;
}

void Framebuffer::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.resize(static_cast<size_t>(width_) * height_);
}

std::array<uint8_t, 4> Framebuffer::Pixel(int x, int y) const {
    std::array<uint8_t, 4> out{0, 0, 0, 0};
    if (x >= 0 && y >= 0 && x < width_ && y < height_) ToStraight(Row(y)[x], out.data());
    return out;
}

void Framebuffer::Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::fill(pixels_.begin(), pixels_.end(), Premultiply(r, g, b, a));
}

void Framebuffer::StraightSpan(int y, int x0, int x1, uint8_t* out) const {
    const uint32_t* row = Row(y);
    // An opaque pixel is the same premultiplied or straight, and frames are mostly opaque: copy
    // them all, then mend the see-through ones, checking eight at a time.
    std::memcpy(out, row + x0, static_cast<size_t>(x1 - x0) * 4);
    constexpr int kGroup = 8;
    for (int x = x0; x < x1; x += kGroup) {
        const int end = std::min(x + kGroup, x1);
        uint32_t all = 0xFF000000u;
        // The AND keeps a top byte of 255 only if every pixel of the group has alpha 255.
        for (int i = x; i < end; ++i) all &= row[i];
        if (all >> 24 == 255) continue;
        for (int i = x; i < end; ++i) ToStraight(row[i], out + 4 * (i - x0));
    }
}

}  // namespace software
