/*
 * Draws styled vector shapes onto a cairo context, from flat fills and strokes up to fully shaded,
 * patterned garments. The central routine takes a path callback and a style and replays the path
 * once for each layer: base fill, repeating pattern, side shading and rim, highlight, then
 * outline. Layers after the base fill and before the outline run inside a clip to the shape, which
 * lets the pattern code overshoot its box freely. All state lives in the cairo context, so the
 * helpers leave their source colour or line settings behind unless they save and restore.
 */
#include "Paint.h"

#include <cmath>

namespace art {

// The outline colour is derived from the fill here, once; changing fill on the returned style
// later leaves line as it was. Gloss, pattern and gradient keep their defaults. In paint, a
// lineWidth of 0 drops the outline and a shade of 0 drops both the side shading and the rim.
Style styled(Color fill, double lineWidth, double shade) {
    Style s;
    s.fill = fill;
    s.line = fill.darker(0.62);
    s.lineWidth = lineWidth;
    s.shade = shade;
    return s;
}

// Shade stays at its default of 1, and paint lays the shading over the pattern, so the motifs
// darken along with the cloth.
Style patterned(Color fill, Pattern pattern, double lineWidth) {
    Style s = styled(fill, lineWidth);
    s.pattern = pattern;
    return s;
}

void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void setLinear(cairo_t* cr, double x0, double y0, Color a, double x1, double y1, Color b) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, g);
    // The context holds its own reference once the source is set, so this releases only the local
    // one.
    cairo_pattern_destroy(g);
}

// The inner circle has radius 0, so colour a sits exactly at the centre. Coordinates are read in
// the user space in force when the source is set, which lets callers scale first to get an
// ellipse.
void setRadial(cairo_t* cr, double cx, double cy, double r, Color a, Color b) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
    cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
}

// Any leftover path is discarded first, since it would otherwise be filled too; cairo_fill then
// consumes the new one.
void fill(cairo_t* cr, const PathFn& path, Color c) {
    cairo_new_path(cr);
    path();
    setColor(cr, c);
    cairo_fill(cr);
}

void stroke(cairo_t* cr, const PathFn& path, Color c, double width) {
    cairo_new_path(cr);
    path();
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void dropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Scaling turns the unit circle and its radial gradient into the same ellipse, so the fade
    // reaches zero exactly at the rim in every direction.
    cairo_scale(cr, rx, ry);
    setRadial(cr, 0, 0, 1, Color{0.15, 0.05, 0.2, alpha}, Color{0.15, 0.05, 0.2, 0});
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The box decides only how far the motifs repeat; shapes spill past it and rely on the caller's
// clip. pt.scale must be positive, because the loops advance by a step derived from it. The
// current path is discarded, and the source and sometimes the line width stay changed on return.
void drawPattern(cairo_t* cr, const Pattern& pt, double x0, double y0, double x1, double y1) {
    const double s = pt.scale;
    cairo_new_path(cr);
    switch (pt.kind) {
    case PatternKind::None:
        return;
    case PatternKind::StripesH: {
        const double period = 22 * s;
        // Starting on a multiple of the period ties stripes to the canvas rather than the shape.
        // At scale 1, y0 = 50 starts at 44 and y0 = 70 starts at 66, both on the same 22-unit
        // grid.
        for (double y = std::floor(y0 / period) * period; y < y1; y += period) {
            cairo_rectangle(cr, x0, y, x1 - x0, period * 0.45);
        }
        setColor(cr, pt.color);
        cairo_fill(cr);
        return;
    }
    case PatternKind::StripesV: {
        const double period = 22 * s;
        for (double x = std::floor(x0 / period) * period; x < x1; x += period) {
            cairo_rectangle(cr, x, y0, period * 0.4, y1 - y0);
        }
        setColor(cr, pt.color);
        cairo_fill(cr);
        return;
    }
    case PatternKind::StripesDiag: {
        const double period = 26 * s;
        const double span = (x1 - x0) + (y1 - y0);
        // Bands rise to the right at 45 degrees, so the start moves left by the box height to
        // cover the top left corner. For a box from x = 0, 100 wide and 60 high, the first d is
        // floor(-60 / 26) * 26 = -78.
        for (double d = std::floor((x0 - (y1 - y0)) / period) * period; d < x1 + period; d += period) {
            cairo_move_to(cr, d, y1);
            cairo_line_to(cr, d + period * 0.45, y1);
            cairo_line_to(cr, d + period * 0.45 + span, y1 - span);
            cairo_line_to(cr, d + span, y1 - span);
            cairo_close_path(cr);
        }
        setColor(cr, pt.color);
        cairo_fill(cr);
        return;
    }
    case PatternKind::Dots: {
        const double period = 24 * s;
        int row = 0;
        for (double y = std::floor(y0 / period) * period; y < y1 + period; y += period, ++row) {
            double off = (row % 2) ? period / 2 : 0;
            // Odd rows shift by half a period; the extra period subtracted keeps their first dot
            // left of the box edge.
            for (double x = std::floor(x0 / period) * period - period + off; x < x1 + period; x += period) {
                pathCircle(cr, x, y, 5.0 * s);
            }
        }
        setColor(cr, pt.color);
        cairo_fill(cr);
        return;
    }
    case PatternKind::Gingham:
    case PatternKind::Plaid: {
        const double period = 28 * s;
        for (double y = std::floor(y0 / period) * period; y < y1; y += period) {
            cairo_rectangle(cr, x0, y, x1 - x0, period / 2);
        }
        // Rows and columns are filled separately so crossings are covered twice. With an opaque
        // colour, a single band covers 0.45 and a crossing 1 - 0.55 * 0.55, about 0.70, giving the
        // woven look.
        setColor(cr, pt.color.withAlpha(pt.color.a * 0.45));
        cairo_fill(cr);
        for (double x = std::floor(x0 / period) * period; x < x1; x += period) {
            cairo_rectangle(cr, x, y0, period / 2, y1 - y0);
        }
        setColor(cr, pt.color.withAlpha(pt.color.a * 0.45));
        cairo_fill(cr);
        if (pt.kind == PatternKind::Plaid) {
            for (double y = std::floor(y0 / period) * period; y < y1; y += period) {
                // The thin line falls in the gap between bands: at scale 1 the band ends at 14 of
                // 28 and the line runs from 20.16 to 22.16.
                cairo_rectangle(cr, x0, y + period * 0.72, x1 - x0, 2 * s);
            }
            for (double x = std::floor(x0 / period) * period; x < x1; x += period) {
                cairo_rectangle(cr, x + period * 0.72, y0, 2 * s, y1 - y0);
            }
            setColor(cr, pt.color2);
            cairo_fill(cr);
        }
        return;
    }
    case PatternKind::Florals:
    case PatternKind::Leaves: {
        const double period = 40 * s;
        int row = 0;
        for (double y = std::floor(y0 / period) * period; y < y1 + period; y += period, ++row) {
            double off = (row % 2) ? period / 2 : 0;
            int col = 0;
            for (double x = std::floor(x0 / period) * period - period + off; x < x1 + period; x += period, ++col) {
                // A repeatable scatter of five angles from 0 to 1.6 radians, so output is the same
                // on each run. Row 1, column 2 gives 17 % 5 * 0.4 = 0.8.
                const double rot = (row * 3 + col * 7) % 5 * 0.4;
                if (pt.kind == PatternKind::Leaves) {
                    cairo_save(cr);
                    cairo_translate(cr, x, y);
                    cairo_rotate(cr, rot * 2);
                    cairo_new_path(cr);
                    cairo_move_to(cr, 0, -10 * s);
                    cairo_curve_to(cr, 8 * s, -4 * s, 6 * s, 6 * s, 0, 10 * s);
                    cairo_curve_to(cr, -6 * s, 6 * s, -8 * s, -4 * s, 0, -10 * s);
                    setColor(cr, (col + row) % 2 ? pt.color : pt.color2);
                    cairo_fill(cr);
                    cairo_restore(cr);
                    continue;
                }
                // Colours alternate between neighbours, so each flower needs its own path and
                // fill; its centre is filled afterwards to lie on top.
                cairo_new_path(cr);
                pathFlower(cr, x, y, 10 * s, 5, rot);
                setColor(cr, (col + row) % 2 ? pt.color : pt.color2);
                cairo_fill(cr);
                cairo_new_path(cr);
                pathCircle(cr, x, y, 3.2 * s);
                setColor(cr, Color::hex(0xFFD54A));
                cairo_fill(cr);
            }
        }
        return;
    }
    case PatternKind::Hearts:
    case PatternKind::Stars:
    case PatternKind::Sparkles: {
        const double period = 34 * s;
        int row = 0;
        for (double y = std::floor(y0 / period) * period; y < y1 + period; y += period, ++row) {
            double off = (row % 2) ? period / 2 : 0;
            for (double x = std::floor(x0 / period) * period - period + off; x < x1 + period; x += period) {
                if (pt.kind == PatternKind::Hearts) {
                    pathHeart(cr, x, y, 13 * s);
                } else if (pt.kind == PatternKind::Stars) {
                    pathStar(cr, x, y, 8 * s, 3.6 * s, 5);
                } else {
                    pathSparkle(cr, x, y, 6 * s);
                }
            }
        }
        setColor(cr, pt.color);
        cairo_fill(cr);
        return;
    }
    case PatternKind::Knit: {
        const double colW = 16 * s, rowH = 12 * s;
        cairo_set_line_width(cr, 2.2 * s);
        for (double x = std::floor(x0 / colW) * colW; x < x1 + colW; x += colW) {
            for (double y = std::floor(y0 / rowH) * rowH; y < y1 + rowH; y += rowH) {
                // Each stitch is an open V narrower than its column, 11.2 of 16 units at scale 1,
                // which leaves a gap between columns.
                cairo_move_to(cr, x - colW * 0.35, y);
                cairo_line_to(cr, x, y + rowH * 0.6);
                cairo_line_to(cr, x + colW * 0.35, y);
            }
        }
        setColor(cr, pt.color);
        cairo_stroke(cr);
        return;
    }
    case PatternKind::Sequins: {
        const double period = 12 * s;
        int row = 0;
        for (double y = std::floor(y0 / period) * period; y < y1 + period; y += period, ++row) {
            double off = (row % 2) ? period / 2 : 0;
            int col = 0;
            for (double x = std::floor(x0 / period) * period - period + off; x < x1 + period; x += period, ++col) {
                cairo_new_path(cr);
                pathCircle(cr, x, y, period * 0.42);
                // Along a row every seventh sequin takes color2, and the row term moves the start:
                // columns 0 and 7 in row 0, columns 3 and 10 in row 1.
                setColor(cr, ((row * 5 + col * 3) % 7 == 0) ? pt.color2 : pt.color);
                cairo_fill(cr);
            }
        }
        return;
    }
    case PatternKind::Denim: {
        const double period = 5 * s;
        cairo_set_line_width(cr, 1.2 * s);
        const double span = (y1 - y0);
        // Threads lean by the full box height, so the first starts that far left of x0 in order to
        // reach the top left corner.
        for (double d = std::floor((x0 - span) / period) * period; d < x1 + period; d += period) {
            cairo_move_to(cr, d, y1);
            cairo_line_to(cr, d + span, y0);
        }
        setColor(cr, pt.color);
        cairo_stroke(cr);
        return;
    }
    }
}

void paint(cairo_t* cr, const PathFn& path, const Style& st) {
    cairo_save(cr);
    cairo_new_path(cr);
    path();
    double x0, y0, x1, y1;
    // The extents ignore line width and must be taken while the path still exists; pattern,
    // gradient, shading and highlight are all placed from this box.
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    if (st.gradient) {
        setLinear(cr, 0, y0, st.fill, 0, y1, st.fill2);
    } else {
        setColor(cr, st.fill);
    }
    // The path is preserved because the clip below is built from it.
    cairo_fill_preserve(cr);
    // This inner save confines the clip. Without its matching restore, the outline would lose the
    // half of its width that lies outside the shape.
    cairo_save(cr);
    cairo_clip(cr);

    drawPattern(cr, st.pattern, x0, y0, x1, y1);

    if (st.shade > 0) {
        const double w = x1 - x0;
        // Light comes from the upper left: a soft darkening across to the right edge...
        cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
        Color d = st.fill.darker(1.0);
        cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0.10 * st.shade);
        // Zero alpha here leaves the base colour untouched just left of the middle, between the
        // light left edge and the dark right one.
        cairo_pattern_add_color_stop_rgba(g, 0.45, d.r, d.g, d.b, 0.0);
        cairo_pattern_add_color_stop_rgba(g, 1.0, d.r, d.g, d.b, 0.22 * st.shade);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        // ...and a darker rim just inside the outline, which rounds the shape.
        cairo_new_path(cr);
        path();
        // The clip hides the outer half of this stroke. A 100 by 60 shape gets a width of 7.2, of
        // which 3.6 shows inside; the minimum of 4 keeps 2 visible on small shapes.
        cairo_set_line_width(cr, std::max(4.0, std::min(w, y1 - y0) * 0.12));
        setColor(cr, d.withAlpha(0.16 * st.shade));
        cairo_stroke(cr);
    }
    if (st.gloss > 0) {
        const double w = x1 - x0, h = y1 - y0;
        cairo_save(cr);
        // The highlight scales with the shape: a 100 by 50 box at the origin gets an ellipse
        // centred at (32, 13) with radii 26 and 8.
        cairo_translate(cr, x0 + w * 0.32, y0 + h * 0.26);
        cairo_scale(cr, w * 0.26, h * 0.16);
        setRadial(cr, 0, 0, 1, Color{1, 1, 1, 0.75 * st.gloss}, Color{1, 1, 1, 0});
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    // Drawn last and unclipped, so the line covers the edges of the layers beneath at its full
    // width.
    if (st.lineWidth > 0) {
        cairo_new_path(cr);
        path();
        setColor(cr, st.line);
        cairo_set_line_width(cr, st.lineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace art
