#pragma once

#include "Canvas.h"
#include "Color.h"

namespace art {

inline constexpr int hairStyleCount = 12;

/// Hair style n (0..11) of the wardrobe ("DressUP/1/n"), in its own colours.
void drawHairStyle(Canvas& c, int n);
/// The default hairstyle of skin n ("Skin/Hair/n"), in that skin's hair colour.
void drawDefaultHair(Canvas& c, int skin);

}  // namespace art
