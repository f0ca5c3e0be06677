#include "backends/software/PixelSpans128.h"

#include <algorithm>
#include <cstring>

namespace software::narrow {
namespace {

// Four pixels as words, or as bytes; two pixels' channels as 16-bit lanes.
typedef uint32_t Words __attribute__((vector_size(16)));
typedef uint8_t Bytes __attribute__((vector_size(16)));
typedef uint16_t Lanes __attribute__((vector_size(16)));
typedef int32_t Ints __attribute__((vector_size(16)));

inline Words LoadWords(const uint32_t* p) {
    Words v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void StoreWords(uint32_t* p, Words v) { std::memcpy(p, &v, sizeof v); }

typedef uint64_t Quads __attribute__((vector_size(16)));

/// Two texel pairs, each two pixels from where `a` and `b` point.
inline Words TwoPairs(const uint32_t* a, const uint32_t* b) {
    uint64_t first, second;
    std::memcpy(&first, a, 8);
    std::memcpy(&second, b, 8);
    return reinterpret_cast<Words>(Quads{first, second});
}

inline bool AllZero(Words v) {
    const Quads q = reinterpret_cast<Quads>(v);
    return (q[0] | q[1]) == 0;
}

// Widening and narrowing are written as byte interleaves with zero (little-endian lanes),
// which become one unpack or pack instruction each; element conversions compile to several.

/// Channels of pixels 0, 1 (Low) or 2, 3 (High) as 16-bit lanes.
inline Lanes Low(Words v) {
    const Bytes b = reinterpret_cast<Bytes>(v), zero = {};
    return reinterpret_cast<Lanes>(
        __builtin_shufflevector(b, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}
inline Lanes High(Words v) {
    const Bytes b = reinterpret_cast<Bytes>(v), zero = {};
    return reinterpret_cast<Lanes>(
        __builtin_shufflevector(b, zero, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31));
}

/// Four pixels from the lanes of pixels 0, 1 and 2, 3 (every lane 255 or less).
inline Words Pack(Lanes low, Lanes high) {
    const Bytes a = reinterpret_cast<Bytes>(low), b = reinterpret_cast<Bytes>(high);
    return reinterpret_cast<Words>(
        __builtin_shufflevector(a, b, 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30));
}

inline Lanes Splat(uint16_t v) { return Lanes{v, v, v, v, v, v, v, v}; }

/// a + (b - a) * w / 256 per channel, rounded like Lerp().
inline Lanes Mix(Lanes a, Lanes b, Lanes w) { return (a * (Splat(256) - w) + b * w) >> 8; }

/// Source-over of premultiplied channels, rounded like Over().
inline Lanes Over(Lanes dst, Lanes src) {
    Lanes alpha = __builtin_shufflevector(src, src, 3, 3, 3, 3, 7, 7, 7, 7);
    Lanes x = dst * (Splat(255) - alpha) + Splat(128);
    return ((x + (x >> 8)) >> 8) + src;
}

inline Lanes TintLanes(const Tint& t) {
    auto r = static_cast<uint16_t>(t.r), g = static_cast<uint16_t>(t.g), b = static_cast<uint16_t>(t.b),
         a = static_cast<uint16_t>(t.a);
    return Lanes{r, g, b, a, r, g, b, a};
}

template <bool Tinted, bool Mixed>
void BlendRowsOf(const uint32_t* upper, const uint32_t* lower, uint32_t fy, const Tint& tint, uint32_t* out,
                 int count) {
    const Lanes wy = Splat(static_cast<uint16_t>(fy));
    const Lanes tintLanes = TintLanes(tint);
    const Words opaque = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
    const int groups = count & ~3;
    for (int i = 0; i < groups; i += 4) {
        const Words a = LoadWords(upper + i), b = LoadWords(lower + i);
        if (AllZero(a | b)) continue;
        // Unmixed (one row, or the upper one only): Mix(a, a, 0) is a.
        Lanes lo = Mixed ? Mix(Low(a), Low(b), wy) : Low(a), hi = Mixed ? Mix(High(a), High(b), wy) : High(a);
        if constexpr (Tinted) {
            lo = (lo * tintLanes) >> 8;
            hi = (hi * tintLanes) >> 8;
        } else if (AllZero((a & b & opaque) ^ opaque)) {
            // Two opaque rows mix to opaque pixels, which cover what is below.
            StoreWords(out + i, Pack(lo, hi));
            continue;
        }
        const Words dst = LoadWords(out + i);
        StoreWords(out + i, Pack(Over(Low(dst), lo), Over(High(dst), hi)));
    }
    for (int i = groups; i < count; ++i) {
        uint32_t a = upper[i], b = lower[i];
        if ((a | b) == 0) continue;
        uint32_t p = Lerp(a, b, fy);
        if constexpr (Tinted) p = Apply(p, tint);
        Put(out[i], p);
    }
}

/// The texel pair (c, c + 1) and the weight of the second for a 16.16 coordinate, clamped to
/// [low, high + 2) the way clamping c and c + 1 separately samples.
inline void Pair(int32_t fixed, int low, int high, int& c, uint16_t& weight) {
    c = fixed >> 16;
    weight = static_cast<uint16_t>((fixed >> 8) & 255);
    if (c < low)
        c = low, weight = 0;
    else if (c > high)
        c = high, weight = 256;
}

/// Lanes of two pixels, each mixing its texel pair: the first pixel's pair in the low half
/// of `pairs`, weighted by `w0`, the second's in the high half by `w1`.
inline Lanes Across(Words pairs, Lanes w0, Lanes w1) {
    const Lanes a = Low(pairs) * w0, b = High(pairs) * w1;
    return (__builtin_shufflevector(a, b, 0, 1, 2, 3, 8, 9, 10, 11) +
            __builtin_shufflevector(a, b, 4, 5, 6, 7, 12, 13, 14, 15)) >>
           8;
}

/// Whether every pixel of the span reads texel pairs inside the clamp range, so none is clamped.
bool Inside(const TurnedSpan& s) {
    auto inside = [](int64_t first, int64_t step, int count, int low, int high) {
        const int64_t last = first + step * (count - 1);
        return std::min(first, last) >> 16 >= low && std::max(first, last) >> 16 <= high;
    };
    return inside(s.tx, s.dtx, s.count, s.x0, s.x1 - 2) && inside(s.ty, s.dty, s.count, s.y0, s.y1 - 2);
}

/// Four pixels' coordinates at once, for spans that need no clamping: their texel offsets in
/// the picture, and their weights laid out for PairWeights and Mix as shuffles.
struct FourCoords {
    Ints tx, ty;
    const Ints stepX, stepY;

    FourCoords(const TurnedSpan& s)
        : tx(Ints{0, 1, 2, 3} * s.dtx + s.tx),
          ty(Ints{0, 1, 2, 3} * s.dty + s.ty),
          stepX(Ints{4, 4, 4, 4} * s.dtx),
          stepY(Ints{4, 4, 4, 4} * s.dty) {}
    Ints Offsets(int stride) const { return (ty >> 16) * stride + (tx >> 16); }
    /// 256 - w of pixels 0..3, then w of pixels 0..3 (the texel pairs' weights).
    Lanes AcrossWeights() const {
        const Lanes w = reinterpret_cast<Lanes>((tx >> 8) & 255);
        const Lanes four = __builtin_shufflevector(w, w, 0, 2, 4, 6, 0, 2, 4, 6);
        return __builtin_shufflevector(Splat(256) - four, four, 0, 1, 2, 3, 12, 13, 14, 15);
    }
    /// The rows' weights of pixels 0..3 in lanes 0..3.
    Lanes DownWeights() const {
        const Lanes w = reinterpret_cast<Lanes>((ty >> 8) & 255);
        return __builtin_shufflevector(w, w, 0, 2, 4, 6, 0, 2, 4, 6);
    }
    void Advance() { tx += stepX, ty += stepY; }
};

template <bool Tinted, bool Clamped>
void TurnedOf(const TurnedSpan& s, const Tint& tint, uint32_t* out) {
    const uint32_t* const pixels = s.pixels;
    const size_t stride = static_cast<size_t>(s.stride);
    const Lanes tintLanes = TintLanes(tint);
    int32_t tx = s.tx, ty = s.ty;
    const int quads = s.count & ~3;
    auto blend = [&](Words up01, Words up23, Words down01, Words down23, Lanes across, Lanes down, int i) {
        // across: 256 - w of pixels 0..3, then w of pixels 0..3; down: pixel k's row weight in lane k.
        auto two = [&](Words up, Words dn, Lanes w0, Lanes w1, Lanes wy) {
            Lanes p = Mix(Across(up, w0, w1), Across(dn, w0, w1), wy);
            if constexpr (Tinted) p = (p * tintLanes) >> 8;
            return p;
        };
        const Lanes w0 = __builtin_shufflevector(across, across, 0, 0, 0, 0, 4, 4, 4, 4);
        const Lanes w1 = __builtin_shufflevector(across, across, 1, 1, 1, 1, 5, 5, 5, 5);
        const Lanes w2 = __builtin_shufflevector(across, across, 2, 2, 2, 2, 6, 6, 6, 6);
        const Lanes w3 = __builtin_shufflevector(across, across, 3, 3, 3, 3, 7, 7, 7, 7);
        const Lanes p01 = two(up01, down01, w0, w1, __builtin_shufflevector(down, down, 0, 0, 0, 0, 1, 1, 1, 1));
        const Lanes p23 = two(up23, down23, w2, w3, __builtin_shufflevector(down, down, 2, 2, 2, 2, 3, 3, 3, 3));
        if constexpr (!Tinted) {
            // Sixteen opaque texels mix to four opaque pixels, which cover what is below.
            const Words opaque = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
            if (AllZero((up01 & up23 & down01 & down23 & opaque) ^ opaque)) {
                StoreWords(out + i, Pack(p01, p23));
                return;
            }
        }
        const Words dst = LoadWords(out + i);
        StoreWords(out + i, Pack(Over(Low(dst), p01), Over(High(dst), p23)));
    };
    if constexpr (!Clamped) {
        FourCoords at(s);
        for (int i = 0; i < quads; i += 4, at.Advance()) {
            const Ints offsets = at.Offsets(s.stride);
            const uint32_t* a0 = pixels + offsets[0];
            const uint32_t* a1 = pixels + offsets[1];
            const uint32_t* a2 = pixels + offsets[2];
            const uint32_t* a3 = pixels + offsets[3];
            const Words up01 = TwoPairs(a0, a1), up23 = TwoPairs(a2, a3);
            const Words down01 = TwoPairs(a0 + stride, a1 + stride), down23 = TwoPairs(a2 + stride, a3 + stride);
            if (AllZero(up01 | up23 | down01 | down23)) continue;
            blend(up01, up23, down01, down23, at.AcrossWeights(), at.DownWeights(), i);
        }
        tx = at.tx[0], ty = at.ty[0];
    } else {
        for (int i = 0; i < quads; i += 4) {
            int c[4], r[4];
            uint16_t fx[4], fy[4];
            for (int k = 0; k < 4; ++k, tx += s.dtx, ty += s.dty) {
                Pair(tx, s.x0, s.x1 - 2, c[k], fx[k]);
                Pair(ty, s.y0, s.y1 - 2, r[k], fy[k]);
            }
            // Each pixel's texel pair from the row above and the row below.
            const uint32_t* at[4];
            for (int k = 0; k < 4; ++k) at[k] = pixels + static_cast<size_t>(r[k]) * stride + c[k];
            const Words up01 = TwoPairs(at[0], at[1]), up23 = TwoPairs(at[2], at[3]);
            const Words down01 = TwoPairs(at[0] + stride, at[1] + stride);
            const Words down23 = TwoPairs(at[2] + stride, at[3] + stride);
            if (AllZero(up01 | up23 | down01 | down23)) continue;
            auto g = [](uint16_t w) { return static_cast<uint16_t>(256 - w); };
            const Lanes across{g(fx[0]), g(fx[1]), g(fx[2]), g(fx[3]), fx[0], fx[1], fx[2], fx[3]};
            const Lanes down{fy[0], fy[1], fy[2], fy[3], 0, 0, 0, 0};
            blend(up01, up23, down01, down23, across, down, i);
        }
    }
    for (int i = quads; i < s.count; ++i, tx += s.dtx, ty += s.dty) {
        int cx = tx >> 16, cy = ty >> 16;
        int c0 = std::clamp(cx, s.x0, s.x1 - 1), c1 = std::clamp(cx + 1, s.x0, s.x1 - 1);
        int r0 = std::clamp(cy, s.y0, s.y1 - 1), r1 = std::clamp(cy + 1, s.y0, s.y1 - 1);
        const uint32_t* rowA = pixels + static_cast<size_t>(r0) * stride;
        const uint32_t* rowB = pixels + static_cast<size_t>(r1) * stride;
        uint32_t a0 = rowA[c0], a1 = rowA[c1], b0 = rowB[c0], b1 = rowB[c1];
        if ((a0 | a1 | b0 | b1) == 0) continue;
        uint32_t fxs = static_cast<uint32_t>(tx >> 8) & 255, fys = static_cast<uint32_t>(ty >> 8) & 255;
        uint32_t p = Lerp(Lerp(a0, a1, fxs), Lerp(b0, b1, fxs), fys);
        if constexpr (Tinted) p = Apply(p, tint);
        Put(out[i], p);
    }
}

}  // namespace

void BlendTurnedBilinear(const TurnedSpan& span, const Tint& tint, uint32_t* out) {
    const bool clamped = !Inside(span);
    if (tint.identity)
        (clamped ? TurnedOf<false, true> : TurnedOf<false, false>)(span, tint, out);
    else
        (clamped ? TurnedOf<true, true> : TurnedOf<true, false>)(span, tint, out);
}

void ResampleRow(const uint32_t* row, const ColumnTaps& t, uint32_t* out) {
    const int quads = t.count & ~3;
    for (int i = 0; i < quads; i += 4) {
        // Texels c and c + 1 of each pixel, weighted by its lanes (256 - w, then w).
        uint32_t texels[8];
        for (int k = 0; k < 4; ++k) std::memcpy(texels + 2 * k, row + t.cols0[i + k], 8);
        Lanes w[4];
        std::memcpy(w, t.laneWeights + 8 * i, sizeof w);
        const Lanes p01 = Across(LoadWords(texels), w[0], w[1]), p23 = Across(LoadWords(texels + 4), w[2], w[3]);
        StoreWords(out + i, Pack(p01, p23));
    }
    for (int i = quads; i < t.count; ++i)
        out[i] = Lerp(row[t.cols0[i]], row[t.cols1[i]], static_cast<uint32_t>(t.weights[i]));
}

void BlendRows(const uint32_t* upper, const uint32_t* lower, uint32_t fy, const Tint& tint, uint32_t* out, int count) {
    if (fy == 0) lower = upper;
    const bool mixed = lower != upper;
    if (tint.identity)
        (mixed ? BlendRowsOf<false, true> : BlendRowsOf<false, false>)(upper, lower, fy, tint, out, count);
    else
        (mixed ? BlendRowsOf<true, true> : BlendRowsOf<true, false>)(upper, lower, fy, tint, out, count);
}

void BlendCoverage(const uint8_t* coverage, uint32_t color, uint32_t* out, int count) {
    const Words colour = {color, color, color, color};
    const Lanes colourLow = Low(colour);
    const uint32_t solid = (color >> 24) == 255 ? color : 0;
    const int groups = count & ~3;
    for (int i = 0; i < groups; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        if (four == 0) continue;
        uint32_t* target = out + i;
        if (four == 0xFFFFFFFFu && solid) {
            target[0] = target[1] = target[2] = target[3] = solid;
            continue;
        }
        auto lanesOf = [&](int first) {
            const uint16_t c0 = coverage[i + first], c1 = coverage[i + first + 1];
            const Lanes c = Lanes{c0, c0, c0, c0, c1, c1, c1, c1};
            return (colourLow * (c + (c >> 7))) >> 8;
        };
        const Words dst = LoadWords(target);
        StoreWords(target, Pack(Over(Low(dst), lanesOf(0)), Over(High(dst), lanesOf(2))));
    }
    for (int i = groups; i < count; ++i) {
        uint32_t c = coverage[i];
        if (c != 0) Put(out[i], ScaleAll(color, c + (c >> 7)));
    }
}

}  // namespace software::narrow
