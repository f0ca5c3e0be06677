/*
 * Draws rows of premultiplied pixels: resampling a source row, mixing two rows onto the target,
 * sampling a turned picture and filling coverage with a colour. Apart from nearest sampling, which
 * has a single loop, these pick a path once per call through ActiveVectorPath: wide AVX2 code, the
 * `narrow` functions or the plain loops. Plain loops also finish what most wide loops leave over,
 * so both must round alike. ContentRuns and OpaqueRun draw nothing; they work out which pixels of
 * a turned span can touch content or are surely opaque, following the samplers' clamping.
 */
#include "backends/software/PixelSpans.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// The AVX2 code exists on x86 alone; elsewhere VectorSpansAvailable is false and Wide turns into
// Narrow.
#define STYLEDUEL_VECTOR_SPANS 1
#endif

#include "backends/software/PixelSpans128.h"

namespace software {
namespace {

// `from` lets a vector loop hand over its remainder. A weight is the second texel's share out of
// 256.
void ResamplePlain(const uint32_t* row, const ColumnTaps& t, uint32_t* out, int from) {
    for (int i = from; i < t.count; ++i)
        out[i] = Lerp(row[t.cols0[i]], row[t.cols1[i]], static_cast<uint32_t>(t.weights[i]));
}

template <bool Tinted>
void BlendRowsPlain(const uint32_t* upper, const uint32_t* lower, uint32_t fy, const Tint& tint, uint32_t* out,
                    int from, int count) {
    for (int i = from; i < count; ++i) {
        uint32_t a = upper[i], b = lower[i];
        // Two clear texels can only give a clear pixel, so the target stays as it is.
        if ((a | b) == 0) continue;
        uint32_t p = Lerp(a, b, fy);
        if constexpr (Tinted) p = Apply(p, tint);
        Put(out[i], p);
    }
}

template <bool Tinted>
void TurnedBilinearPlain(TurnedSpan s, const Tint& tint, uint32_t* out, int from) {
    // The span is a copy, so its coordinates can be moved to the first pixel and then stepped in
    // place.
    s.tx += s.dtx * from;
    s.ty += s.dty * from;
    for (int i = from; i < s.count; ++i, s.tx += s.dtx, s.ty += s.dty) {
        // Coordinates are 16.16 fixed point and the shift rounds down: -0x8000 gives column -1
        // with fraction 128, not column 0.
        int cx = s.tx >> 16, cy = s.ty >> 16;
        // Clamping the two neighbours separately repeats the edge texel outside the bounds: with
        // x0 = 0 and cx = -3 both columns are 0, and the weight no longer matters.
        int c0 = std::clamp(cx, s.x0, s.x1 - 1), c1 = std::clamp(cx + 1, s.x0, s.x1 - 1);
        int r0 = std::clamp(cy, s.y0, s.y1 - 1), r1 = std::clamp(cy + 1, s.y0, s.y1 - 1);
        const uint32_t* rowA = s.pixels + static_cast<size_t>(r0) * s.stride;
        const uint32_t* rowB = s.pixels + static_cast<size_t>(r1) * s.stride;
        uint32_t a0 = rowA[c0], a1 = rowA[c1], b0 = rowB[c0], b1 = rowB[c1];
        if ((a0 | a1 | b0 | b1) == 0) continue;
        uint32_t fx = static_cast<uint32_t>(s.tx >> 8) & 255, fy = static_cast<uint32_t>(s.ty >> 8) & 255;
        uint32_t p = Lerp(Lerp(a0, a1, fx), Lerp(b0, b1, fx), fy);
        if constexpr (Tinted) p = Apply(p, tint);
        Put(out[i], p);
    }
}

void CoveragePlain(const uint8_t* coverage, uint32_t color, uint32_t* out, int from, int count) {
    for (int i = from; i < count; ++i) {
        uint32_t c = coverage[i];
        // Stretches 0..255 to 0..256 so that full coverage leaves the colour unchanged: 127 stays
        // 127, 128 becomes 129 and 255 becomes 256.
        if (c != 0) Put(out[i], ScaleAll(color, c + (c >> 7)));
    }
}

#ifdef STYLEDUEL_VECTOR_SPANS

// Lets single functions use AVX2 while the rest of the file is built for the baseline CPU. They
// may run only after ActiveVectorPath has answered Wide, or an older CPU would stop on an illegal
// instruction.
#define VECTOR_TARGET __attribute__((target("avx2")))

// Reads the texel at `p` and the one after it, so both must exist. The copy needs no 8-byte
// alignment.
inline uint64_t Load64(const uint32_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

/// Horizontal lerp of four texel pairs (64 bits each, pixel 0 lowest); `wxLo` holds the lane
/// weights of pixels 0 and 2, `wxHi` of 1 and 3. Result: 16-bit channels of [0, 1 | 2, 3].
VECTOR_TARGET inline __m256i Across(__m256i pairs, __m256i wxLo, __m256i wxHi) {
    const __m256i zero = _mm256_setzero_si256();
    // The two weights of a pair add up to 256, so even the sum of both products is at most 255 *
    // 256 = 65280 and fits an unsigned 16-bit lane.
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(pairs, zero), wxLo);
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(pairs, zero), wxHi);
    // The byte shift works within each 128-bit half and brings the weighted second texel down onto
    // the first, ready to add.
    lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_si256(lo, 8)), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_si256(hi, 8)), 8);
    return _mm256_unpacklo_epi64(lo, hi);
}

/// a + (b - a) * w / 256 per 16-bit channel, rounded like Lerp().
VECTOR_TARGET inline __m256i Mix(__m256i a, __m256i b, __m256i w) {
    __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(256), w);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, inverse), _mm256_mullo_epi16(b, w)), 8);
}

/// Source-over of premultiplied 16-bit channels, rounded like Over().
VECTOR_TARGET inline __m256i Over16(__m256i dst, __m256i src) {
    // Copies each pixel's alpha, the fourth of its 16-bit channels, over all four.
    __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xFF), 0xFF);
    __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    // The largest case still fits 16 bits: 255 * 255 + 128 = 65153, plus 65153 >> 8 = 254, makes
    // 65407, which shifts down to 255.
    __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(dst, inverse), _mm256_set1_epi16(128));
    x = _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
    return _mm256_add_epi16(x, src);
}

VECTOR_TARGET inline __m256i TintLanes(const Tint& t) {
    auto r = static_cast<short>(t.r), g = static_cast<short>(t.g), b = static_cast<short>(t.b),
         a = static_cast<short>(t.a);
    return _mm256_setr_epi16(r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a);
}

VECTOR_TARGET inline __m256i Halves(const uint16_t* low, const uint16_t* high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(low))),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(high)), 1);
}

/// Four pixels of 16-bit channels [0, 1 | 2, 3] as packed words in order.
VECTOR_TARGET inline __m128i Pack4(__m256i p) {
    // The pack works per 128-bit half and leaves the pixels as 0 1 0 1 | 2 3 2 3; the permute then
    // brings 0 1 2 3 together in the low half.
    return _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(p, p), _MM_SHUFFLE(3, 1, 2, 0)));
}

// Takes the second texel from the place after cols0 and never looks at cols1, so that neighbour
// must be readable for each column. With 10 columns, 8 are done here and 2 by the plain loop.
VECTOR_TARGET void ResampleVector(const uint32_t* row, const ColumnTaps& t, uint32_t* out) {
    const int groups = t.count & ~3;
    for (int i = 0; i < groups; i += 4) {
        const int* c = t.cols0 + i;
        __m256i pairs =
            _mm256_set_epi64x(static_cast<long long>(Load64(row + c[3])), static_cast<long long>(Load64(row + c[2])),
                              static_cast<long long>(Load64(row + c[1])), static_cast<long long>(Load64(row + c[0])));
        // Each output pixel owns eight lane weights, so pixels 0 and 2 start at w and w + 16, and
        // pixels 1 and 3 at w + 8 and w + 24.
        const uint16_t* w = t.laneWeights + 8 * i;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         Pack4(Across(pairs, Halves(w, w + 16), Halves(w + 8, w + 24))));
    }
    ResamplePlain(row, t, out, groups);
}

/// Eight pixels; Masked reads only the lanes set in `mask` (the others as 0) and writes only those.
template <bool Masked>
VECTOR_TARGET inline __m256i Load8(const uint32_t* p, __m256i mask) {
    if constexpr (Masked)
        return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), mask);
    else
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

template <bool Masked>
VECTOR_TARGET inline void Store8(uint32_t* p, __m256i v, __m256i mask) {
    if constexpr (Masked)
        _mm256_maskstore_epi32(reinterpret_cast<int*>(p), mask, v);
    else
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

/// Eight pixels of BlendRows.
template <bool Tinted, bool Masked>
VECTOR_TARGET inline void BlendEight(const uint32_t* upper, const uint32_t* lower, __m256i wy, __m256i tintLanes,
                                     uint32_t* out, __m256i mask) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i a = Load8<Masked>(upper, mask), b = Load8<Masked>(lower, mask);
    __m256i either = _mm256_or_si256(a, b);
    if (_mm256_testz_si256(either, either)) return;
    // Pixels 0, 1 | 4, 5 in the low halves, 2, 3 | 6, 7 in the high ones; the pack undoes it.
    __m256i lo = Mix(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), wy);
    __m256i hi = Mix(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), wy);
    // A tint can lower alpha, so the tinted variant has no shortcut for opaque rows and always
    // blends with the target.
    if constexpr (Tinted) {
        lo = _mm256_srli_epi16(_mm256_mullo_epi16(lo, tintLanes), 8);
        hi = _mm256_srli_epi16(_mm256_mullo_epi16(hi, tintLanes), 8);
    } else {
        // Two opaque rows mix to opaque pixels, which cover what is below (lanes left out by
        // the mask read as clear, so a masked group never takes this way).
        const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
        if (_mm256_testc_si256(_mm256_and_si256(a, b), opaque)) {
            Store8<Masked>(out, _mm256_packus_epi16(lo, hi), mask);
            return;
        }
    }
    __m256i dst = Load8<Masked>(out, mask);
    lo = Over16(_mm256_unpacklo_epi8(dst, zero), lo);
    hi = Over16(_mm256_unpackhi_epi8(dst, zero), hi);
    Store8<Masked>(out, _mm256_packus_epi16(lo, hi), mask);
}

template <bool Tinted>
VECTOR_TARGET void BlendRowsVector(const uint32_t* upper, const uint32_t* lower, uint32_t fy, const Tint& tint,
                                   uint32_t* out, int count) {
    const __m256i wy = _mm256_set1_epi16(static_cast<short>(fy));
    const __m256i tintLanes = TintLanes(tint);
    const __m256i all = _mm256_set1_epi32(-1);
    const int groups = count & ~7;
    for (int i = 0; i < groups; i += 8) BlendEight<Tinted, false>(upper + i, lower + i, wy, tintLanes, out + i, all);
    if (const int rest = count - groups) {
        // Lane k is set while rest > k: a rest of 3 sets lanes 0, 1 and 2. The masked group
        // neither reads nor writes past the end of the rows, so no plain loop is needed here.
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        BlendEight<Tinted, true>(upper + groups, lower + groups, wy, tintLanes, out + groups, mask);
    }
}

/// The texel pair (c, c + 1) and the weight of the second for four 16.16 coordinates, clamped
/// to [low, high + 2) the way clamping c and c + 1 separately samples; needs two texels or more.
VECTOR_TARGET inline void Pairs4(__m128i fixed, __m128i low, __m128i high, __m128i& c, __m128i& f) {
    // The arithmetic shift rounds negative coordinates down, matching `>> 16` in the plain loop.
    c = _mm_srai_epi32(fixed, 16);
    f = _mm_and_si128(_mm_srli_epi32(fixed, 8), _mm_set1_epi32(255));
    __m128i below = _mm_cmplt_epi32(c, low), above = _mm_cmpgt_epi32(c, high);
    // A pair must stay inside the bounds, so it is moved inwards and the weight makes up for it.
    // With columns 0 to 7, `high` is 6: column 7 becomes the pair (6, 7) with weight 256, which is
    // texel 7 alone, and column -1 becomes (0, 1) with weight 0, which is texel 0.
    c = _mm_blendv_epi8(_mm_blendv_epi8(c, low, below), high, above);
    f = _mm_blendv_epi8(_mm_andnot_si128(below, f), _mm_set1_epi32(256), above);
}

/// Lane weights for pixels (k, k + 2) from four 32-bit weights: (256 - w) four times, then w.
VECTOR_TARGET inline __m256i AcrossWeights(__m128i f, int k) {
    __m128i g = _mm_sub_epi32(_mm_set1_epi32(256), f);
    // Both parts fit 16 bits because neither exceeds 256. The byte shuffle picks within each
    // 128-bit half, so both halves need all four pixels.
    __m256i both = _mm256_broadcastsi128_si256(_mm_or_si128(g, _mm_slli_epi32(f, 16)));  // (g, f) per pixel
    // Pixel k's pair of weights fills bytes 4k to 4k + 3, the first two for g and the last two for
    // f.
    const char a = static_cast<char>(4 * k), b = static_cast<char>(4 * (k + 2));
    const __m256i pick = _mm256_setr_epi8(a, a + 1, a, a + 1, a, a + 1, a, a + 1, a + 2, a + 3, a + 2, a + 3, a + 2,
                                          a + 3, a + 2, a + 3, b, b + 1, b, b + 1, b, b + 1, b, b + 1, b + 2, b + 3,
                                          b + 2, b + 3, b + 2, b + 3, b + 2, b + 3);
    return _mm256_shuffle_epi8(both, pick);
}

/// Each of four 32-bit weights in four 16-bit lanes, pixels in order.
VECTOR_TARGET inline __m256i DownWeights(__m128i f) {
    // A weight is at most 256, so the two low bytes of its 32-bit lane hold all of it.
    __m256i both = _mm256_broadcastsi128_si256(f);
    const __m256i pick = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5, 8, 9, 8, 9, 8, 9, 8, 9, 12,
                                          13, 12, 13, 12, 13, 12, 13);
    return _mm256_shuffle_epi8(both, pick);
}

template <bool Tinted>
VECTOR_TARGET void TurnedVector(const TurnedSpan& s, const Tint& tint, uint32_t* out) {
    // Locals, not the span's fields: stores to `out` could alias those and force reloads.
    const uint32_t* const pixels = s.pixels;
    // The same offset reads the next texel row through this pointer. Rows are clamped to y1 - 2,
    // so row + 1 stays within the bounds.
    const uint32_t* const below = s.pixels + s.stride;
    const int count = s.count;
    const __m256i tintLanes = TintLanes(tint);
    // The last allowed pair starts at x1 - 2. BlendTurnedBilinear comes here only with two columns
    // and two rows or more, otherwise the upper limit would lie below the lower one.
    const __m128i lowX = _mm_set1_epi32(s.x0), highX = _mm_set1_epi32(s.x1 - 2);
    const __m128i lowY = _mm_set1_epi32(s.y0), highY = _mm_set1_epi32(s.y1 - 2);
    const __m128i stride = _mm_set1_epi32(s.stride);
    const __m128i steps = _mm_setr_epi32(0, 1, 2, 3);
    // Four pixels advance together: the lanes start at tx, tx + dtx, tx + 2 * dtx and tx + 3 *
    // dtx, and each round adds 4 * dtx.
    __m128i tx = _mm_add_epi32(_mm_set1_epi32(s.tx), _mm_mullo_epi32(steps, _mm_set1_epi32(s.dtx)));
    __m128i ty = _mm_add_epi32(_mm_set1_epi32(s.ty), _mm_mullo_epi32(steps, _mm_set1_epi32(s.dty)));
    const __m128i stepX = _mm_set1_epi32(s.dtx * 4), stepY = _mm_set1_epi32(s.dty * 4);
    const int groups = count & ~3;
    for (int i = 0; i < groups; i += 4, tx = _mm_add_epi32(tx, stepX), ty = _mm_add_epi32(ty, stepY)) {
        __m128i c, fx, r, fy;
        Pairs4(tx, lowX, highX, c, fx);
        Pairs4(ty, lowY, highY, r, fy);
        const __m128i offsets = _mm_add_epi32(_mm_mullo_epi32(r, stride), c);
        const int o0 = _mm_cvtsi128_si32(offsets), o1 = _mm_extract_epi32(offsets, 1);
        const int o2 = _mm_extract_epi32(offsets, 2), o3 = _mm_extract_epi32(offsets, 3);
        __m256i upper =
            _mm256_set_epi64x(static_cast<long long>(Load64(pixels + o3)), static_cast<long long>(Load64(pixels + o2)),
                              static_cast<long long>(Load64(pixels + o1)), static_cast<long long>(Load64(pixels + o0)));
        __m256i lower =
            _mm256_set_epi64x(static_cast<long long>(Load64(below + o3)), static_cast<long long>(Load64(below + o2)),
                              static_cast<long long>(Load64(below + o1)), static_cast<long long>(Load64(below + o0)));
        __m256i either = _mm256_or_si256(upper, lower);
        if (_mm256_testz_si256(either, either)) continue;
        __m256i wxLo = AcrossWeights(fx, 0), wxHi = AcrossWeights(fx, 1);
        // Mixes across first and then down, as the plain loop does; each step truncates, so the
        // other order could give different values.
        __m256i p = Mix(Across(upper, wxLo, wxHi), Across(lower, wxLo, wxHi), DownWeights(fy));
        if constexpr (Tinted) p = _mm256_srli_epi16(_mm256_mullo_epi16(p, tintLanes), 8);
        __m128i* target = reinterpret_cast<__m128i*>(out + i);
        __m256i dst = _mm256_cvtepu8_epi16(_mm_loadu_si128(target));
        _mm_storeu_si128(target, Pack4(Over16(dst, p)));
    }
    // The remaining pixels, three at most, take their coordinates anew from the span's start.
    TurnedBilinearPlain<Tinted>(s, tint, out, groups);
}

VECTOR_TARGET void CoverageVector(const uint8_t* coverage, uint32_t color, uint32_t* out, int count) {
    const __m256i colour = _mm256_cvtepu8_epi16(_mm_set1_epi32(static_cast<int>(color)));
    // Coverage of pixels 0, 1 | 2, 3, each spread over its four 16-bit channels.
    const char z = static_cast<char>(0x80);
    // A shuffle index with its top bit set writes a zero byte, which widens each coverage byte to
    // 16 bits.
    const __m256i spread = _mm256_setr_epi8(0, z, 0, z, 0, z, 0, z, 1, z, 1, z, 1, z, 1, z, 2, z, 2, z, 2, z, 2, z, 3,
                                            z, 3, z, 3, z, 3, z);
    // Zero means that the colour is not opaque; an opaque one has alpha 255 and so cannot be zero
    // itself.
    const uint32_t solid = (color >> 24) == 255 ? color : 0;
    const int groups = count & ~3;
    for (int i = 0; i < groups; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        if (four == 0) continue;
        uint32_t* target = out + i;
        // Full coverage of an opaque colour replaces the target, so these four pixels need no
        // blending.
        if (four == 0xFFFFFFFFu && solid) {
            target[0] = target[1] = target[2] = target[3] = solid;
            continue;
        }
        __m256i c = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<int>(four)), spread);
        // The same 0..255 to 0..256 stretch as in CoveragePlain, needed for the remainder to
        // match.
        c = _mm256_add_epi16(c, _mm256_srli_epi16(c, 7));
        __m256i src = _mm256_srli_epi16(_mm256_mullo_epi16(colour, c), 8);
        __m256i dst = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(target)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target), Pack4(Over16(dst, src)));
    }
    CoveragePlain(coverage, color, out, groups, count);
}

bool DetectVectorSpans() {
    // Makes the feature query valid even when it runs during static initialisation, before the
    // runtime has set up its CPU data.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

#endif

// An upper limit shared by all threads. Relaxed access is enough because no other data is
// published through it.
std::atomic<VectorPath> widestAllowed{VectorPath::Wide};

}  // namespace

bool VectorSpansAvailable() {
#ifdef STYLEDUEL_VECTOR_SPANS
    // The CPU is asked once, on the first call; initialising a local static is thread-safe.
    static const bool available = DetectVectorSpans();
    return available;
#else
    return false;
#endif
}

void LimitVectorPath(VectorPath widest) { widestAllowed.store(widest, std::memory_order_relaxed); }

// Narrows step by step: a caller that declines vectors gets Plain, a limit of Wide falls to Narrow
// on a CPU without AVX2, and otherwise the limit itself is the answer.
VectorPath ActiveVectorPath(bool vectorized) {
    if (!vectorized) return VectorPath::Plain;
    const VectorPath allowed = widestAllowed.load(std::memory_order_relaxed);
    if (allowed == VectorPath::Wide && !VectorSpansAvailable()) return VectorPath::Narrow;
    return allowed;
}

void ResampleRow(const uint32_t* row, const ColumnTaps& taps, uint32_t* out, bool vectorized) {
    // Taps without lane weights go to the plain loop, which needs only the columns and their
    // weights.
    const VectorPath path = taps.laneWeights ? ActiveVectorPath(vectorized) : VectorPath::Plain;
#ifdef STYLEDUEL_VECTOR_SPANS
    if (path == VectorPath::Wide) return ResampleVector(row, taps, out);
#endif
    if (path != VectorPath::Plain) return narrow::ResampleRow(row, taps, out);
    ResamplePlain(row, taps, out, 0);
}

void BlendRows(const uint32_t* upper, const uint32_t* lower, uint32_t fy, const Tint& tint, uint32_t* out, int count,
               bool vectorized) {
    const VectorPath path = ActiveVectorPath(vectorized);
#ifdef STYLEDUEL_VECTOR_SPANS
    if (path == VectorPath::Wide) {
        // The tint flag is tested once per row, so the untinted loops carry no multiply. The flag
        // decides, not the multipliers themselves.
        if (tint.identity)
            BlendRowsVector<false>(upper, lower, fy, tint, out, count);
        else
            BlendRowsVector<true>(upper, lower, fy, tint, out, count);
        return;
    }
#endif
    if (path != VectorPath::Plain) return narrow::BlendRows(upper, lower, fy, tint, out, count);
    if (tint.identity)
        BlendRowsPlain<false>(upper, lower, fy, tint, out, 0, count);
    else
        BlendRowsPlain<true>(upper, lower, fy, tint, out, 0, count);
}

void BlendTurnedBilinear(const TurnedSpan& span, const Tint& tint, uint32_t* out, bool vectorized) {
    // Paired loads need a second column and a second row; a picture one texel wide or high takes
    // the plain loop, which clamps each neighbour separately.
    const bool pairs = span.x1 - span.x0 >= 2 && span.y1 - span.y0 >= 2;
    const VectorPath path = pairs ? ActiveVectorPath(vectorized) : VectorPath::Plain;
#ifdef STYLEDUEL_VECTOR_SPANS
    if (path == VectorPath::Wide) {
        if (tint.identity)
            TurnedVector<false>(span, tint, out);
        else
            TurnedVector<true>(span, tint, out);
        return;
    }
#endif
    if (path != VectorPath::Plain) return narrow::BlendTurnedBilinear(span, tint, out);
    if (tint.identity)
        TurnedBilinearPlain<false>(span, tint, out, 0);
    else
        TurnedBilinearPlain<true>(span, tint, out, 0);
}

void BlendCoverage(const uint8_t* coverage, uint32_t color, uint32_t* out, int count, bool vectorized) {
    const VectorPath path = ActiveVectorPath(vectorized);
#ifdef STYLEDUEL_VECTOR_SPANS
    if (path == VectorPath::Wide) return CoverageVector(coverage, color, out, count);
#endif
    if (path != VectorPath::Plain) return narrow::BlendCoverage(coverage, color, out, count);
    CoveragePlain(coverage, color, out, 0, count);
}

void BlendTurnedNearest(const TurnedSpan& span, const Tint& tint, uint32_t* out) {
    int32_t tx = span.tx, ty = span.ty;
    for (int i = 0; i < span.count; ++i, tx += span.dtx, ty += span.dty) {
        // Takes the texel the coordinate falls in, ignoring the fraction; outside the bounds the
        // edge texel repeats.
        int cx = std::clamp(tx >> 16, span.x0, span.x1 - 1), cy = std::clamp(ty >> 16, span.y0, span.y1 - 1);
        uint32_t p = span.pixels[static_cast<size_t>(cy) * span.stride + cx];
        if (p == 0) continue;
        if (!tint.identity) p = Apply(p, tint);
        Put(out[i], p);
    }
}

namespace {

// Plain division rounds towards zero, so negative values are turned around first: FloorDiv(-5, 3)
// is -((2 + 5) / 3) = -2.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((b - 1 - a) / b); }  // b > 0
// Rounding up is rounding the negated value down: CeilDiv(5, 3) = -FloorDiv(-5, 3) = 2.
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

/// The pixels k of [from, to) with low <= start + k * step < high, as [first, last).
std::pair<int, int> LinearRange(int64_t start, int64_t step, int64_t low, int64_t high, int from, int to) {
    int64_t first = from, last = to;
    if (step > 0) {
        // With start 10, step 3 and bounds [12, 20), first is 1 and last is 4: the values 13, 16
        // and 19.
        first = std::max(first, CeilDiv(low - start, step));
        last = std::min(last, CeilDiv(high - start, step));
    } else if (step < 0) {
        // Falling values meet `high` first, and since `high` is excluded the first index is one
        // past the division. Start 10, step -3 and bounds [2, 8) give [1, 3): the values 7 and 4.
        first = std::max(first, FloorDiv(start - high, -step) + 1);
        last = std::min(last, FloorDiv(start - low, -step) + 1);
    } else if (start < low || start >= high) {
        last = first;
    }
    // An empty result has last equal to first, never below it.
    return {static_cast<int>(first), static_cast<int>(std::max(first, last))};
}

bool FitsInt32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

/// Calls band(first, last, a, b) for the runs of the span's pixels whose samples start on one
/// texel row, with the rows they read; false (and no call) when the span crosses texel rows
/// more often than every few pixels, where cutting it up would cost more than it saves.
template <class Band>
bool ForEachBand(const TurnedSpan& s, const RowContent* rows, Band&& band) {
    constexpr int kShortestBand = 4;
    const int64_t lastX = s.tx + int64_t{s.dtx} * (s.count - 1), lastY = s.ty + int64_t{s.dty} * (s.count - 1);
    // A span moving down by more than a quarter texel per pixel (16384 in 16.16) is not cut. The
    // samplers step in 32 bits, and as steps are even, checking the last coordinate covers those
    // between.
    if (std::abs(int64_t{s.dty}) * kShortestBand > 65536 || !FitsInt32(lastX) || !FitsInt32(lastY)) return false;
    for (int i = 0; i < s.count;) {
        const int64_t y = s.ty + int64_t{s.dty} * i;
        const int64_t cy = y >> 16;
        // The band ends where the coordinate leaves its texel row. From y = 49152 with a step of
        // 8192, the next row at 65536 is reached after 2 pixels. A band holds at least one pixel,
        // so the loop moves on; with no vertical step one band covers the span.
        int64_t end = s.count;
        if (s.dty > 0)
            end = std::min(end, i + CeilDiv(((cy + 1) << 16) - y, s.dty));
        else if (s.dty < 0)
            end = std::min(end, i + FloorDiv(y - (cy << 16), -int64_t{s.dty}) + 1);
        band(i, static_cast<int>(end), rows[std::clamp<int64_t>(cy, s.y0, s.y1 - 1)],
             rows[std::clamp<int64_t>(cy + 1, s.y0, s.y1 - 1)]);
        i = static_cast<int>(end);
    }
    return true;
}

// Lies beyond any 32-bit coordinate, yet is small enough for differences with it to fit 64 bits.
constexpr int64_t kUnbounded = int64_t{1} << 40;

}  // namespace

void ContentRuns(const TurnedSpan& s, const RowContent* rows, std::vector<std::pair<int, int>>& runs) {
    runs.clear();
    if (s.count <= 0) return;
    // Runs closer than this are drawn as one.
    constexpr int kJoinGap = 8;
    const bool cut = ForEachBand(s, rows, [&](int from, int to, const RowContent& a, const RowContent& b) {
        // The band's samples read the clamped columns of cx and cx + 1, cx = x >> 16.
        const int lo = std::max({std::min(a.x0, b.x0), s.x0}), hi = std::min({std::max(a.x1, b.x1), s.x1});
        // Neither row has content within the bounds, so the band would draw nothing.
        if (lo >= hi) return;
        // A sample also reads the column to its right, so content in columns 5 to 8 is touched
        // from cx = 4 to cx = 8. Where content reaches the edge of the bounds, clamped samples
        // beyond it repeat that content, so that side has no limit.
        const int64_t low = lo > s.x0 ? int64_t{lo - 1} << 16 : -kUnbounded;
        const int64_t high = hi < s.x1 ? int64_t{hi} << 16 : kUnbounded;
        auto [first, last] = LinearRange(s.tx, s.dtx, low, high, from, to);
        if (first >= last) return;
        // Bands come in rising order, so only the last run can be near: [0, 10) and [16, 30)
        // become [0, 30).
        if (!runs.empty() && first - runs.back().second <= kJoinGap)
            runs.back().second = last;
        else
            runs.emplace_back(first, last);
    });
    // Without bands nothing is known about the content, so the whole span is one run.
    if (!cut) runs.assign(1, {0, s.count});
}

// Finds the longest stretch whose samples are all opaque; the first wins a tie. An empty range
// means that none was found or that the span was not cut into bands.
std::pair<int, int> OpaqueRun(const TurnedSpan& s, const RowContent* opaque) {
    std::pair<int, int> best{0, 0}, chain{0, 0};
    if (s.count <= 0) return best;
    ForEachBand(s, opaque, [&](int from, int to, const RowContent& a, const RowContent& b) {
        // Both clamped columns, of cx and cx + 1, must be opaque in both rows.
        const int lo = std::max({a.x0, b.x0, s.x0}), hi = std::min({a.x1, b.x1, s.x1});
        std::pair<int, int> run{from, from};
        if (lo < hi) {
            // Stricter than in ContentRuns: opaque columns 5 to 8 allow only cx = 5 to 7, because
            // cx + 1 must be opaque too.
            const int64_t low = lo > s.x0 ? int64_t{lo} << 16 : -kUnbounded;
            const int64_t high = hi < s.x1 ? int64_t{hi - 1} << 16 : kUnbounded;
            run = LinearRange(s.tx, s.dtx, low, high, from, to);
        }
        if (run.first >= run.second) return;
        // A run continues the chain only if it starts exactly where the chain ended, so a stretch
        // can span several texel rows without a gap.
        chain = run.first == chain.second && chain.first < chain.second ? std::pair{chain.first, run.second} : run;
        if (chain.second - chain.first > best.second - best.first) best = chain;
    });
    return best;
}

}  // namespace software
