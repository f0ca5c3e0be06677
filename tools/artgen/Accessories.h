#pragma once

#include "Canvas.h"

namespace art {

inline constexpr int shoeCount = 10;
inline constexpr int bagCount = 9;
inline constexpr int necklaceCount = 8;
inline constexpr int earringCount = 8;
inline constexpr int headwearCount = 14;

/// Category 2 ("DressUP/2/n").
void drawShoes(Canvas& c, int n);
/// Category 3 ("DressUP/3/n"): held in the right hand; the hand layer is drawn over it.
void drawBag(Canvas& c, int n);
/// Category 4 ("DressUP/4/n").
void drawNecklace(Canvas& c, int n);
/// Category 5 ("DressUP/5/n").
void drawEarrings(Canvas& c, int n);
/// Category 6 ("DressUP/6/n"): caps, hats and crowns.
void drawHeadwear(Canvas& c, int n);

}  // namespace art
