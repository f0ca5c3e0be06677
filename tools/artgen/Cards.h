#pragma once

#include "Canvas.h"

namespace art {

inline constexpr int buttonSize = 256;
inline constexpr int avatarSize = 256;
inline constexpr int avatarCount = 12;

/// Draws category c's worn picture n (the same picture as "DressUP/c/n").
void drawWorn(Canvas& c, int category, int n);
/// The grid button of item n of category c ("Btn/c/n"): the item on a rounded card.
void drawItemButton(Canvas& c, int category, int n);
/// Portrait n ("Avatar/n"): a dressed head and shoulders on a round badge.
void drawAvatar(Canvas& c, int n);

}  // namespace art
