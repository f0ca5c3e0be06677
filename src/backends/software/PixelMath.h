#pragma once

#include <cstdint>

namespace software {

// Integer pixel arithmetic on premultiplied RGBA words (R in the lowest byte). Two channels
// share one multiply (R and B, G and A), each in its own 16-bit lane.

inline constexpr uint32_t kLanes = 0x00FF00FF;

/// Source-over: `src` on top of `dst`, exact division by 255.
inline uint32_t Over(uint32_t dst, uint32_t src) {
    uint32_t inverse = 255 - (src >> 24);
    uint32_t rb = (dst & kLanes) * inverse + 0x00800080;
    uint32_t ag = ((dst >> 8) & kLanes) * inverse + 0x00800080;
    rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
    ag = (ag + ((ag >> 8) & kLanes)) & ~kLanes;
    return src + rb + ag;
}

/// Over(), skipping the work for clear and opaque sources.
inline void Put(uint32_t& dst, uint32_t src) {
    uint32_t alpha = src >> 24;
    if (alpha == 255)
        dst = src;
    else if (alpha != 0)
        dst = Over(dst, src);
}

/// `a` towards `b` by `f` / 256, f in 0..256.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
    uint32_t g = 256 - f;
    uint32_t rb = (((a & kLanes) * g + (b & kLanes) * f) >> 8) & kLanes;
    uint32_t ag = (((a >> 8) & kLanes) * g + ((b >> 8) & kLanes) * f) & ~kLanes;
    return rb | ag;
}

/// All four channels times `f` / 256, f in 0..256.
inline uint32_t ScaleAll(uint32_t p, uint32_t f) {
    return (((p & kLanes) * f >> 8) & kLanes) | ((((p >> 8) & kLanes) * f) & ~kLanes);
}

/// A colour multiplier in 0..256 per channel for premultiplied pixels (colour times alpha).
struct Tint {
    uint32_t r = 256, g = 256, b = 256, a = 256;
    bool identity = true;
};

inline uint32_t Apply(uint32_t p, const Tint& t) {
    return ((p & 255) * t.r >> 8) | (((p >> 8 & 255) * t.g >> 8) << 8) | (((p >> 16 & 255) * t.b >> 8) << 16) |
           (((p >> 24) * t.a >> 8) << 24);
}

}  // namespace software
