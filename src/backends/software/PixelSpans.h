#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "backends/software/PixelMath.h"

namespace software {

/// The horizontal half of upright bilinear scaling: pixel i of a resampled texture row blends
/// texels cols0[i] and cols1[i] by weights[i] / 256.
struct ColumnTaps {
    const int* cols0 = nullptr;
    const int* cols1 = nullptr;
    const int* weights = nullptr;
    /// The weights as eight 16-bit lanes per column (256 - w four times, then w four times);
    /// set only when cols1[i] == cols0[i] + 1 for every column, which the vectorised pass needs.
    const uint16_t* laneWeights = nullptr;
    int count = 0;
};

/// One row of a turned picture: texel coordinates (16.16 fixed point, already less half a
/// texel for bilinear) start at tx, ty and step by dtx, dty per pixel; texels are clamped to
/// columns [x0, x1) and rows [y0, y1) of a picture with `stride` pixels per row.
struct TurnedSpan {
    const uint32_t* pixels = nullptr;
    int stride = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int32_t tx = 0, ty = 0, dtx = 0, dty = 0;
    int count = 0;
};

/// The columns [x0, x1) of one row of a picture's stored pixels that are not clear; x0 >= x1
/// when the whole row is.
struct RowContent {
    int x0 = 0, x1 = 0;
};

/// The runs [first, last) of a turned span's pixels, in order, that may sample a texel that is
/// not clear (bilinear or nearest), from `rows`, one per row of the span's picture; every other
/// pixel samples only clear texels and so leaves its target as it is. Replaces `runs`.
void ContentRuns(const TurnedSpan& span, const RowContent* rows, std::vector<std::pair<int, int>>& runs);

/// The longest run [first, last) of a turned span's pixels whose bilinear samples read only
/// opaque texels, so that drawn untinted they cover what is below; `opaque` holds, per row of
/// the span's picture, a run of columns whose alpha is 255. Empty (first >= last) when none.
std::pair<int, int> OpaqueRun(const TurnedSpan& span, const RowContent* opaque);

/// The loops a span can run on: plain integer code, 128-bit vectors (SSE2, wasm SIMD128), or
/// 256-bit ones (AVX2, where the processor has it).
enum class VectorPath { Plain, Narrow, Wide };

/// Whether this processor runs the 256-bit loops (AVX2).
bool VectorSpansAvailable();
/// The widest path used from now on when a caller asks for vectors (default Wide; benchmarks
/// and tests compare the paths). Set it between frames, not while one is drawn.
void LimitVectorPath(VectorPath widest);
/// The path a span asking for vectors (or not) runs on here.
VectorPath ActiveVectorPath(bool vectorized);

// Every function below with `vectorized` runs the widest vector version allowed and available
// when asked; each gives the same pixels as the plain one.

/// out[i] = Lerp(row[cols0[i]], row[cols1[i]], weights[i]).
void ResampleRow(const uint32_t* row, const ColumnTaps& taps, uint32_t* out, bool vectorized);
/// out[i] = out[i] under Lerp(upper[i], lower[i], fy) tinted, for `count` pixels.
void BlendRows(const uint32_t* upper, const uint32_t* lower, uint32_t fy, const Tint& tint, uint32_t* out, int count,
               bool vectorized);
/// Samples a turned span bilinearly, tints it and blends it over `out`.
void BlendTurnedBilinear(const TurnedSpan& span, const Tint& tint, uint32_t* out, bool vectorized);
void BlendTurnedNearest(const TurnedSpan& span, const Tint& tint, uint32_t* out);
/// Blends premultiplied `color` over `out`, pixel i scaled by coverage[i] / 255 (glyphs).
void BlendCoverage(const uint8_t* coverage, uint32_t color, uint32_t* out, int count, bool vectorized);

}  // namespace software
