#pragma once

#include "Canvas.h"

namespace art {

inline constexpr int lipsCount = 10;
inline constexpr int eyeShadowCount = 10;
inline constexpr int blushCount = 6;
inline constexpr int lashCount = 7;

/// Category 7, lips ("DressUP/7/n").
void drawLips(Canvas& c, int n);
/// Category 8, eye shadow ("DressUP/8/n").
void drawEyeShadow(Canvas& c, int n);
/// Category 9, blush ("DressUP/9/n").
void drawBlush(Canvas& c, int n);
/// Category 10, lashes and brows ("DressUP/10/n").
void drawLashes(Canvas& c, int n);

}  // namespace art
