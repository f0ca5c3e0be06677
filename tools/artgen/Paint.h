#pragma once

#include "Color.h"
#include "Paths.h"

#include <cairo.h>

#include <functional>

namespace art {

enum class PatternKind { None, StripesH, StripesV, StripesDiag, Dots, Gingham, Plaid, Florals, Hearts, Stars, Sparkles, Knit, Sequins, Denim, Leaves };

/// A repeating decoration laid over a filled shape, anchored to canvas coordinates so that the
/// pieces of one garment line up.
struct Pattern {
    PatternKind kind = PatternKind::None;
    Color color = palette::white;
    Color color2 = palette::white;
    double scale = 1.0;
};

/// How a shape is filled, shaded and outlined.
struct Style {
    Color fill = palette::white;
    Color line = palette::ink;
    double lineWidth = 3.0;
    double shade = 1.0;   ///< strength of the soft side shading and rim darkening, 0 = flat
    double gloss = 0.0;   ///< strength of the top-left highlight, 0 = none
    Pattern pattern;
    Color fill2 = palette::white;  ///< bottom colour when `gradient` is set
    bool gradient = false;
};

/// A style whose outline is a deep shade of the fill.
Style styled(Color fill, double lineWidth = 3.0, double shade = 1.0);
Style patterned(Color fill, Pattern pattern, double lineWidth = 3.0);

using PathFn = std::function<void()>;

void setColor(cairo_t* cr, Color c);
/// Fills the shape built by `path` with `style` (fill, pattern, shading, highlight) and strokes
/// its outline. `path` is called once per pass and must only add to the current path.
void paint(cairo_t* cr, const PathFn& path, const Style& style);
/// Fills without outline or shading.
void fill(cairo_t* cr, const PathFn& path, Color c);
/// Strokes the path with round caps and joins.
void stroke(cairo_t* cr, const PathFn& path, Color c, double width);
/// Draws `pattern` over the current clip (the caller has clipped to a shape).
void drawPattern(cairo_t* cr, const Pattern& pattern, double x0, double y0, double x1, double y1);
/// A soft shadow ellipse, for feet on the ground and floating icons.
void dropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
/// A linear gradient source from (x0,y0) colour a to (x1,y1) colour b.
void setLinear(cairo_t* cr, double x0, double y0, Color a, double x1, double y1, Color b);
/// A radial gradient source from the centre colour a to the rim colour b.
void setRadial(cairo_t* cr, double cx, double cy, double r, Color a, Color b);

}  // namespace art
