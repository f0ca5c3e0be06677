#pragma once

#include "Color.h"

#include <cairo.h>

#include <string_view>

namespace art {

/// Chunky rounded lettering drawn from the game's own stroke font (capitals A-Z as far as the
/// game needs them, digits, 'x' and '+'), so pictures do not depend on installed fonts.
struct Lettering {
    Color fill = palette::white;
    Color outline = palette::ink;
    Color shadow = Color{0, 0, 0, 0.25};
    double height = 60;       ///< cap height in px
    double weight = 0.22;     ///< stroke width as a share of the height
    double outlineWidth = 0;  ///< 0 picks a width from the height
    double spacing = 0.16;    ///< gap between letters as a share of the height
    bool gloss = true;
};

/// The advance width of `text` in px.
double textWidth(std::string_view text, const Lettering& style);
/// Draws `text` centred on (cx, cy).
void drawText(cairo_t* cr, std::string_view text, double cx, double cy, const Lettering& style);

}  // namespace art
