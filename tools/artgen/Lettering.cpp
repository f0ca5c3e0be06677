/*
 * Draws text as thick pen strokes taken from a small built-in table, with no font involved. The
 * table gives a character's strokes in units of the cap height; strokePaths scales them and lays a
 * whole string out as one cairo path, and drawText strokes that path in several passes from back
 * to front: shadow, outline, fill and gloss. Centring works because textWidth and strokePaths
 * advance by the same amount per character, so a change to one needs the same change in the other.
 */
#include "Lettering.h"

#include "Paint.h"
#include "Paths.h"

#include <vector>

namespace art {

namespace {

// Points are in cap heights, with y running from 0 at the top of a capital to 1 at its foot. The
// closed flag is read just for smooth strokes; a straight one has to repeat its first point to
// close.
struct Stroke {
    std::vector<P> pts;
    bool smooth = false;
    bool closed = false;
};

// The width excludes the gap to the next letter, which the layout adds from the style.
struct Glyph {
    double width = 0.6;
    std::vector<Stroke> strokes;
};

// Characters without an entry, the space among them, come back with no strokes and a width of
// 0.36, so they leave a gap instead of failing.
Glyph glyph(char ch) {
    switch (ch) {
    case 'A': return {0.72, {{{{0, 1}, {0.36, 0}, {0.72, 1}}}, {{{0.16, 0.64}, {0.56, 0.64}}}}};
    case 'D': return {0.64, {{{{0, 0}, {0, 1}}}, {{{0, 0}, {0.34, 0.02}, {0.62, 0.3}, {0.62, 0.7}, {0.34, 0.98}, {0, 1}}, true}}};
    case 'E': return {0.54, {{{{0.54, 0}, {0, 0}, {0, 1}, {0.54, 1}}}, {{{0, 0.5}, {0.44, 0.5}}}}};
    case 'I': return {0.1, {{{{0.05, 0}, {0.05, 1}}}}};
    case 'L': return {0.5, {{{{0, 0}, {0, 1}, {0.5, 1}}}}};
    case 'N': return {0.64, {{{{0, 1}, {0, 0}, {0.64, 1}, {0.64, 0}}}}};
    case 'O': return {0.72, {{{{0.36, 0}, {0.7, 0.25}, {0.7, 0.75}, {0.36, 1}, {0.02, 0.75}, {0.02, 0.25}}, true, true}}};
    case 'P': return {0.58, {{{{0, 1}, {0, 0}}}, {{{0, 0}, {0.38, 0}, {0.58, 0.25}, {0.38, 0.5}, {0, 0.5}}, true}}};
    case 'S': return {0.6, {{{{0.58, 0.14}, {0.3, 0}, {0.04, 0.2}, {0.16, 0.42}, {0.44, 0.55}, {0.58, 0.78}, {0.3, 1}, {0.02, 0.86}}, true}}};
    case 'T': return {0.62, {{{{0, 0}, {0.62, 0}}}, {{{0.31, 0}, {0.31, 1}}}}};
    case 'U': return {0.62, {{{{0, 0}, {0, 0.64}, {0.12, 0.92}, {0.31, 1}, {0.5, 0.92}, {0.62, 0.64}, {0.62, 0}}, true}}};
    case 'V': return {0.72, {{{{0, 0}, {0.36, 1}, {0.72, 0}}}}};
    case 'W': return {0.9, {{{{0, 0}, {0.22, 1}, {0.45, 0.3}, {0.68, 1}, {0.9, 0}}}}};
    case 'X': return {0.64, {{{{0, 0}, {0.64, 1}}}, {{{0.64, 0}, {0, 1}}}}};
    case 'x': return {0.5, {{{{0, 0.4}, {0.5, 1}}}, {{{0.5, 0.4}, {0, 1}}}}};
    case 'Y': return {0.66, {{{{0, 0}, {0.33, 0.5}, {0.66, 0}}}, {{{0.33, 0.5}, {0.33, 1}}}}};
    case '+': return {0.56, {{{{0, 0.5}, {0.56, 0.5}}}, {{{0.28, 0.22}, {0.28, 0.78}}}}};
    case '0': return {0.6, {{{{0.3, 0}, {0.58, 0.22}, {0.58, 0.78}, {0.3, 1}, {0.02, 0.78}, {0.02, 0.22}}, true, true}}};
    case '1': return {0.36, {{{{0.02, 0.2}, {0.28, 0}, {0.28, 1}}}}};
    case '2': return {0.58, {{{{0.04, 0.2}, {0.3, 0}, {0.56, 0.2}, {0.48, 0.46}, {0.04, 1}}, true}, {{{0.04, 1}, {0.58, 1}}}}};
    case '3': return {0.58, {{{{0.04, 0.12}, {0.3, 0}, {0.54, 0.2}, {0.28, 0.47}}, true}, {{{0.28, 0.47}, {0.58, 0.7}, {0.34, 1}, {0.02, 0.88}}, true}}};
    case '4': return {0.62, {{{{0.46, 1}, {0.46, 0}, {0, 0.7}, {0.62, 0.7}}}}};
    case '5': return {0.58, {{{{0.56, 0}, {0.1, 0}, {0.06, 0.44}}}, {{{0.06, 0.44}, {0.36, 0.38}, {0.58, 0.64}, {0.4, 0.98}, {0.04, 0.9}}, true}}};
    case '6': return {0.6, {{{{0.54, 0.04}, {0.2, 0.2}, {0.04, 0.62}, {0.3, 1}, {0.58, 0.74}, {0.32, 0.48}, {0.06, 0.62}}, true}}};
    case '7': return {0.58, {{{{0, 0}, {0.58, 0}, {0.2, 1}}}}};
    case '8': return {0.6, {{{{0.3, 0}, {0.55, 0.22}, {0.3, 0.47}, {0.04, 0.72}, {0.3, 1}, {0.57, 0.72}, {0.3, 0.47}, {0.06, 0.22}}, true, true}}};
    case '9': return {0.6, {{{{0.54, 0.38}, {0.28, 0.52}, {0.04, 0.3}, {0.3, 0}, {0.56, 0.28}, {0.44, 0.76}, {0.08, 1}}, true}}};
    default: return {0.36, {}};
    }
}

// Builds the path but does not stroke it. cairo_stroke clears the current path, so drawText calls
// this again before each pass.
void strokePaths(cairo_t* cr, std::string_view text, double x0, double cy, const Lettering& s) {
    const double h = s.height;
    double x = x0;
    cairo_new_path(cr);
    for (char ch : text) {
        const Glyph g = glyph(ch);
        for (const Stroke& st : g.strokes) {
            std::vector<P> pts;
            for (const P& p : st.pts) {
                // With a height of 60 and cy at 100, table y 0 lands on 70 and y 1 on 130.
                pts.push_back(P{x + p.x * h, cy - h / 2 + p.y * h});
            }
            if (st.smooth) {
                pathSmooth(cr, pts, st.closed, 1.0);
            } else {
                // The move starts a new subpath, so separate strokes and letters are not joined by
                // a line. It relies on a stroke having at least one point.
                cairo_move_to(cr, pts[0].x, pts[0].y);
                for (std::size_t i = 1; i < pts.size(); ++i) {
                    cairo_line_to(cr, pts[i].x, pts[i].y);
                }
            }
        }
        x += (g.width + s.spacing) * h;
    }
}

}  // namespace

double textWidth(std::string_view text, const Lettering& s) {
    double w = 0;
    for (char ch : text) {
        w += (glyph(ch).width + s.spacing) * s.height;
    }
    // The gap after the last letter is not part of the width. At the default style "10" gives 31.2
    // + 45.6 - 9.6 = 67.2 px. Empty text returns 0, as the subtraction would make it negative.
    return text.empty() ? 0 : w - s.spacing * s.height;
}

void drawText(cairo_t* cr, std::string_view text, double cx, double cy, const Lettering& s) {
    const double w = textWidth(text, s);
    const double x0 = cx - w / 2;
    const double stem = s.height * s.weight;
    // At height 60 this is 5.4 px; the floor of 3 px takes over for letters below about 33 px.
    const double outline = s.outlineWidth > 0 ? s.outlineWidth : std::max(3.0, s.height * 0.09);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The shadow is the outline's shape moved down by 7% of the height. As the text is a single
    // path, overlapping letters do not darken a translucent shadow twice.
    if (s.shadow.a > 0) {
        strokePaths(cr, text, x0, cy + s.height * 0.07, s);
        setColor(cr, s.shadow);
        cairo_set_line_width(cr, stem + outline * 2);
        cairo_stroke(cr);
    }
    strokePaths(cr, text, x0, cy, s);
    setColor(cr, s.outline);
    // A stroke is centred on its path, so the outline is added twice to show once on either side
    // of the stem: 13.2 + 2 * 5.4 = 24 px at height 60. Outlining the whole text before filling
    // keeps one letter's outline off its neighbour's fill.
    cairo_set_line_width(cr, stem + outline * 2);
    cairo_stroke(cr);
    strokePaths(cr, text, x0, cy, s);
    setLinear(cr, 0, cy - s.height / 2, s.fill.lighter(0.25), 0, cy + s.height / 2, s.fill.darker(0.12));
    cairo_set_line_width(cr, stem);
    cairo_stroke(cr);
    // The highlight is a thin copy of the strokes, nudged up and left but still inside the stem.
    if (s.gloss) {
        strokePaths(cr, text, x0 - stem * 0.12, cy - stem * 0.14, s);
        setColor(cr, palette::white.withAlpha(0.45));
        cairo_set_line_width(cr, stem * 0.28);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace art
