#pragma once

#include "Canvas.h"

namespace art {

inline constexpr int outfitCount = 16;

/// Tops and dresses, category 0 ("DressUP/0/n"): each a complete outfit on the rig.
void drawOutfit(Canvas& c, int n);

}  // namespace art
