#pragma once

#include <cstdint>

#include "backends/software/PixelSpans.h"

namespace software::narrow {

// The 128-bit versions of the span loops, written with the compiler's vector extensions so
// one source becomes SSE2 on x86-64 and SIMD128 in the browser build (and plain code
// elsewhere). Each gives exactly the pixels of the plain loop it stands for.

/// ResampleRow; needs taps.laneWeights.
void ResampleRow(const uint32_t* row, const ColumnTaps& taps, uint32_t* out);
void BlendRows(const uint32_t* upper, const uint32_t* lower, uint32_t fy, const Tint& tint, uint32_t* out, int count);
void BlendCoverage(const uint8_t* coverage, uint32_t color, uint32_t* out, int count);
/// BlendTurnedBilinear; needs two texels or more each way.
void BlendTurnedBilinear(const TurnedSpan& span, const Tint& tint, uint32_t* out);

}  // namespace software::narrow
