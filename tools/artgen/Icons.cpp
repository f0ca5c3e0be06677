/*
 * Draws the small vector icons of the interface, each around a centre (cx, cy) and scaled by a
 * nominal size `s`. Nearly all distances and line widths are fractions of `s`, so an icon keeps
 * its proportions at any size. Pieces are painted back to front, and later ones hide the joins and
 * loose ends of earlier ones. Line-like shapes are stroked twice along the same path, wide and
 * dark, then narrower and bright, and the difference in width becomes the outline. `category` maps
 * a tab number to its picture and uses the two private helpers for the longer ones.
 */
#include "Icons.h"

#include "Paint.h"
#include "Paths.h"

#include <cmath>

namespace art::icon {

namespace {

// Only the gloss is changed here; the line colour stays as `styled` set it. Icons that want a
// particular outline overwrite `line` on the result.
Style shiny(Color c, double lw, double gloss = 0.7) {
    Style s = styled(c, lw);
    s.gloss = gloss;
    return s;
}

}  // namespace

// `w` is half the full width. For s = 100 the stone is 100 wide at `mid`, 10 above the centre,
// with a flat top 60 wide at 30 above and its point 42 below.
void gem(cairo_t* cr, double cx, double cy, double s) {
    const double w = s * 0.5, top = cy - s * 0.3, mid = cy - s * 0.1, bottom = cy + s * 0.42;
    const Color pink = Color::hex(0xFF4FA0);
    Style st = shiny(pink, s * 0.04, 0.5);
    st.line = Color::hex(0x8A1450);
    paint(cr, [&] { pathPolygon(cr, {{cx - w * 0.6, top}, {cx + w * 0.6, top}, {cx + w, mid}, {cx, bottom}, {cx - w, mid}}); }, st);
    // The facets reuse the corner positions of the body, so a change to the body's 0.6 or to `mid`
    // has to be made here as well.
    fill(cr, [&] { pathPolygon(cr, {{cx - w * 0.6, top}, {cx - w * 0.2, top}, {cx - w * 0.45, mid}, {cx - w, mid}}); }, palette::white.withAlpha(0.45));
    fill(cr, [&] { pathPolygon(cr, {{cx - w * 0.45, mid}, {cx + w * 0.45, mid}, {cx, bottom}}); }, Color::hex(0xFF8FC8, 0.6));
    stroke(cr, [&] { cairo_move_to(cr, cx - w, mid); cairo_line_to(cr, cx + w, mid); }, Color::hex(0x8A1450, 0.6), s * 0.02);
    fill(cr, [&] { pathSparkle(cr, cx + w * 0.5, top + s * 0.02, s * 0.12); }, palette::white);
}

void ticket(cairo_t* cr, double cx, double cy, double s) {
    const double w = s * 0.9, h = s * 0.52;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Everything below is drawn around the origin, so the whole ticket tilts together, about 10
    // degrees counter-clockwise.
    cairo_rotate(cr, -0.18);
    Style st = shiny(Color::hex(0xFFC93C), s * 0.04, 0.4);
    st.line = Color::hex(0x9A5A10);
    paint(cr,
          [&] {
              cairo_move_to(cr, -w / 2, -h / 2);
              cairo_line_to(cr, w / 2, -h / 2);
              // Going in the negative direction from the top, the arc passes through the inside of
              // the ticket and cuts a notch of radius 0.18 * h. A plain cairo_arc would bulge
              // outwards instead. The left edge does the same with its angles swapped.
              cairo_arc_negative(cr, w / 2, 0, h * 0.18, -M_PI / 2, M_PI / 2);
              cairo_line_to(cr, w / 2, h / 2);
              cairo_line_to(cr, -w / 2, h / 2);
              cairo_arc_negative(cr, -w / 2, 0, h * 0.18, M_PI / 2, -M_PI / 2);
              cairo_close_path(cr);
          },
          st);
    // The dash pattern belongs to the cairo state, so it gets its own save and restore. Otherwise
    // the star's outline below would be dashed too.
    cairo_save(cr);
    const double dash[] = {s * 0.04, s * 0.04};
    cairo_set_dash(cr, dash, 2, 0);
    // The 4 px inset does not scale with `s`. At s = 100 the height is 52 and the tear line runs
    // from -22 to 22, but for very small icons the inset uses up the whole line.
    stroke(cr, [&] { cairo_move_to(cr, w * 0.18, -h / 2 + 4); cairo_line_to(cr, w * 0.18, h / 2 - 4); }, Color::hex(0x9A5A10), s * 0.03);
    cairo_restore(cr);
    paint(cr, [&] { pathSoftStar(cr, -w * 0.12, 0, h * 0.32, h * 0.15, 5); }, styled(Color::hex(0xFF6F3C), s * 0.025));
    cairo_restore(cr);
}

void trophy(cairo_t* cr, double cx, double cy, double s) {
    const Color gold = Color::hex(0xFFC93C);
    Style st = shiny(gold, s * 0.04, 0.6);
    st.line = Color::hex(0x9A5A10);
    // The handles come first because they are full rings from 0.15 * s to 0.41 * s off the centre,
    // and the cup painted over them hides their inner part.
    for (int side = -1; side <= 1; side += 2) {
        stroke(cr, [&] { cairo_arc(cr, cx + side * s * 0.28, cy - s * 0.14, s * 0.13, 0, 2 * M_PI); }, Color::hex(0x9A5A10), s * 0.09);
        // The gold stroke is 0.04 * s narrower than the dark one, which leaves an edge of 0.02 * s
        // on either side.
        stroke(cr, [&] { cairo_arc(cr, cx + side * s * 0.28, cy - s * 0.14, s * 0.13, 0, 2 * M_PI); }, gold, s * 0.05);
    }
    paint(cr, [&] { pathSmooth(cr, {{cx - s * 0.3, cy - s * 0.36}, {cx + s * 0.3, cy - s * 0.36}, {cx + s * 0.26, cy - s * 0.02}, {cx, cy + s * 0.14}, {cx - s * 0.26, cy - s * 0.02}}, true, 0.5); }, st);
    // The stem starts at 0.1 * s, above the cup's lowest point at 0.14 * s, so the two overlap
    // with no gap. The base then begins where the stem ends.
    paint(cr, [&] { pathRoundRect(cr, cx - s * 0.07, cy + s * 0.1, s * 0.14, s * 0.16, s * 0.03); }, st);
    paint(cr, [&] { pathRoundRect(cr, cx - s * 0.24, cy + s * 0.26, s * 0.48, s * 0.14, s * 0.04); }, shiny(Color::hex(0xC8743A), s * 0.04, 0.3));
    paint(cr, [&] { pathSoftStar(cr, cx, cy - s * 0.16, s * 0.11, s * 0.05, 5); }, styled(palette::white, s * 0.02));
}

// The star's centre lies 0.04 * s below `cy`; anything placed on top of it needs the same offset.
// The inner radius is a little under half of the outer one.
void star(cairo_t* cr, double cx, double cy, double s, Color c) {
    Style st = shiny(c, s * 0.05, 0.6);
    paint(cr, [&] { pathSoftStar(cr, cx, cy + s * 0.04, s * 0.5, s * 0.24, 5); }, st);
}

void heart(cairo_t* cr, double cx, double cy, double s, Color c) {
    paint(cr, [&] { pathHeart(cr, cx, cy, s); }, shiny(c, s * 0.05, 0.7));
}

void padlock(cairo_t* cr, double cx, double cy, double s, Color c) {
    // The shackle is an upper half circle that runs on into the right leg, with the left leg as a
    // separate piece. Both legs end at `cy`, and the body starts 0.04 * s higher and is painted
    // later, so it hides their ends.
    stroke(cr, [&] { cairo_arc(cr, cx, cy - s * 0.1, s * 0.22, M_PI, 2 * M_PI); cairo_line_to(cr, cx + s * 0.22, cy); cairo_move_to(cr, cx - s * 0.22, cy); cairo_line_to(cr, cx - s * 0.22, cy - s * 0.1); },
           c.darker(0.55), s * 0.13);
    // This must trace exactly the same path as the dark stroke above, or the rim of 0.025 * s
    // becomes uneven.
    stroke(cr, [&] { cairo_arc(cr, cx, cy - s * 0.1, s * 0.22, M_PI, 2 * M_PI); cairo_line_to(cr, cx + s * 0.22, cy); cairo_move_to(cr, cx - s * 0.22, cy); cairo_line_to(cr, cx - s * 0.22, cy - s * 0.1); },
           Color::hex(0xD5DCE6), s * 0.08);
    paint(cr, [&] { pathRoundRect(cr, cx - s * 0.34, cy - s * 0.04, s * 0.68, s * 0.5, s * 0.1); }, shiny(c, s * 0.04, 0.5));
    fill(cr, [&] { pathCircle(cr, cx, cy + s * 0.17, s * 0.07); pathRoundRect(cr, cx - s * 0.03, cy + s * 0.18, s * 0.06, s * 0.14, s * 0.03); }, c.darker(0.6));
}

void gear(cairo_t* cr, double cx, double cy, double s, Color c) {
    std::vector<P> pts;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * 2 * M_PI / (teeth * 4);
        // Each tooth takes four points: two on the outer radius, then two on the inner one. With
        // eight teeth that is 32 points 11.25 degrees apart, so the first tooth's top runs from 0
        // to 11.25 degrees and the valley after it from 22.5 to 33.75.
        const double r = (i % 4 < 2) ? s * 0.46 : s * 0.36;
        pts.push_back(P{cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    paint(cr,
          [&] {
              pathPolygon(cr, pts);
              // Starts the hole as a separate contour, so that no line joins the toothed edge to
              // the circle.
              cairo_new_sub_path(cr);
              // The teeth run with growing angles and this circle runs the other way. Under
              // cairo's default winding rule the two cancel out in the middle, which leaves a real
              // hole. With cairo_arc the centre would be filled.
              cairo_arc_negative(cr, cx, cy, s * 0.15, 2 * M_PI, 0);
          },
          shiny(c, s * 0.05, 0.4));
}

void arrowLeft(cairo_t* cr, double cx, double cy, double s, Color c) {
    // Shaft and head are separate open pieces of one path. The shaft stops at 0.25 * s, just short
    // of the head's tip at 0.28 * s, and the thick stroke covers the difference.
    auto path = [&] {
        cairo_move_to(cr, cx + s * 0.3, cy);
        cairo_line_to(cr, cx - s * 0.25, cy);
        cairo_move_to(cr, cx, cy - s * 0.28);
        cairo_line_to(cr, cx - s * 0.28, cy);
        cairo_line_to(cr, cx, cy + s * 0.28);
    };
    stroke(cr, path, c.darker(0.6), s * 0.24);
    stroke(cr, path, c, s * 0.15);
}

void cross(cairo_t* cr, double cx, double cy, double s, Color c) {
    auto path = [&] {
        cairo_move_to(cr, cx - s * 0.25, cy - s * 0.25);
        cairo_line_to(cr, cx + s * 0.25, cy + s * 0.25);
        cairo_move_to(cr, cx + s * 0.25, cy - s * 0.25);
        cairo_line_to(cr, cx - s * 0.25, cy + s * 0.25);
    };
    // Both bars are stroked dark together before either is stroked bright. Finishing one bar at a
    // time would leave a dark edge across the middle.
    stroke(cr, path, c.darker(0.6), s * 0.24);
    stroke(cr, path, c, s * 0.15);
}

void play(cairo_t* cr, double cx, double cy, double s, Color c) {
    Style st = shiny(c, s * 0.06, 0.4);
    st.line = c.darker(0.6);
    // The tip reaches 0.38 * s to the right while the flat side is only 0.28 * s to the left,
    // which offsets the greater weight of a triangle's flat side. A low tension rounds the corners
    // only slightly.
    paint(cr, [&] { pathSmooth(cr, {{cx - s * 0.28, cy - s * 0.36}, {cx + s * 0.38, cy}, {cx - s * 0.28, cy + s * 0.36}}, true, 0.25); }, st);
}

void eye(cairo_t* cr, double cx, double cy, double s) {
    paint(cr,
          [&] {
              cairo_move_to(cr, cx - s * 0.48, cy);
              // A curve with both control points 0.36 * s above its ends rises to three quarters
              // of that, so the eye opens 0.27 * s up and down. The iris has a radius of 0.17 * s,
              // which leaves white visible above and below it.
              cairo_curve_to(cr, cx - s * 0.2, cy - s * 0.36, cx + s * 0.2, cy - s * 0.36, cx + s * 0.48, cy);
              cairo_curve_to(cr, cx + s * 0.2, cy + s * 0.36, cx - s * 0.2, cy + s * 0.36, cx - s * 0.48, cy);
              cairo_close_path(cr);
          },
          styled(palette::white, s * 0.06, 0.3));
    paint(cr, [&] { pathCircle(cr, cx, cy, s * 0.17); }, styled(Color::hex(0x4FA3E8), s * 0.04));
    fill(cr, [&] { pathCircle(cr, cx, cy, s * 0.08); }, Color::hex(0x1A0E1E));
    // The glint is painted last and shifted up and to the left, so it straddles the edge of the
    // pupil.
    fill(cr, [&] { pathCircle(cr, cx - s * 0.06, cy - s * 0.06, s * 0.04); }, palette::white);
}

void hanger(cairo_t* cr, double cx, double cy, double s, Color c) {
    // One unbroken line: the hook, the neck, then the triangle, ending where the neck met it.
    // Because nothing is lifted, the dark and bright strokes follow each other all the way round.
    auto path = [&] {
        cairo_move_to(cr, cx - s * 0.08, cy - s * 0.28);
        cairo_curve_to(cr, cx - s * 0.08, cy - s * 0.44, cx + s * 0.12, cy - s * 0.44, cx + s * 0.1, cy - s * 0.28);
        cairo_curve_to(cr, cx + s * 0.08, cy - s * 0.18, cx, cy - s * 0.16, cx, cy - s * 0.08);
        cairo_line_to(cr, cx + s * 0.46, cy + s * 0.22);
        cairo_line_to(cr, cx - s * 0.46, cy + s * 0.22);
        cairo_line_to(cr, cx, cy - s * 0.08);
    };
    stroke(cr, path, c.darker(0.6), s * 0.12);
    stroke(cr, path, c, s * 0.07);
}

void wifiOff(cairo_t* cr, double cx, double cy, double s) {
    const Color blue = Color::hex(0x4F8FE8);
    for (int k = 0; k < 3; ++k) {
        // The radii are 0.16, 0.32 and 0.48 of `s`. The step of 0.16 is wider than the dark stroke
        // of 0.11, so a gap of 0.05 * s stays open between the waves. Each arc is a quarter circle
        // centred on straight up.
        const double r = s * (0.16 + k * 0.16);
        stroke(cr, [&] { cairo_arc(cr, cx, cy + s * 0.3, r, M_PI * 1.25, M_PI * 1.75); }, blue.darker(0.5), s * 0.11);
        stroke(cr, [&] { cairo_arc(cr, cx, cy + s * 0.3, r, M_PI * 1.25, M_PI * 1.75); }, blue, s * 0.07);
    }
    fill(cr, [&] { pathCircle(cr, cx, cy + s * 0.3, s * 0.06); }, blue.darker(0.4));
    // The slash is stroked after the waves and the dot so that it crosses over them, and its own
    // dark stroke separates it from the blue.
    stroke(cr, [&] { cairo_move_to(cr, cx - s * 0.42, cy - s * 0.3); cairo_line_to(cr, cx + s * 0.42, cy + s * 0.42); }, Color::hex(0x8A1430), s * 0.14);
    stroke(cr, [&] { cairo_move_to(cr, cx - s * 0.42, cy - s * 0.3); cairo_line_to(cr, cx + s * 0.42, cy + s * 0.42); }, Color::hex(0xFF4F6A), s * 0.08);
}

void shield(cairo_t* cr, double cx, double cy, double s) {
    Style st = shiny(Color::hex(0x5CCFB0), s * 0.05, 0.5);
    paint(cr, [&] { pathSmooth(cr, {{cx, cy - s * 0.46}, {cx + s * 0.4, cy - s * 0.32}, {cx + s * 0.36, cy + s * 0.1}, {cx, cy + s * 0.48}, {cx - s * 0.36, cy + s * 0.1}, {cx - s * 0.4, cy - s * 0.32}}, true, 0.5); }, st);
    // The tick is a single open path, with its corner at the lowest point, 0.14 * s below the
    // centre.
    auto tick = [&] { cairo_move_to(cr, cx - s * 0.16, cy); cairo_line_to(cr, cx - s * 0.02, cy + s * 0.14); cairo_line_to(cr, cx + s * 0.2, cy - s * 0.14); };
    stroke(cr, tick, palette::white, s * 0.09);
}

namespace {

void dressIcon(cairo_t* cr, double cx, double cy, double s) {
    const Color pink = Color::hex(0xFF6FA8);
    for (int side = -1; side <= 1; side += 2) {
        // The straps are stroked before the dress so that its outline passes over their lower
        // ends.
        stroke(cr, [&] { cairo_move_to(cr, cx + side * s * 0.1, cy - s * 0.3); cairo_line_to(cr, cx + side * s * 0.13, cy - s * 0.44); }, pink.darker(0.5), s * 0.05);
    }
    Style st = shiny(pink, s * 0.045, 0.4);
    paint(cr, [&] {
        pathSmooth(cr, {{cx - s * 0.17, cy - s * 0.32}, {cx, cy - s * 0.26}, {cx + s * 0.17, cy - s * 0.32}, {cx + s * 0.13, cy - s * 0.06},
                        {cx + s * 0.44, cy + s * 0.42}, {cx, cy + s * 0.46}, {cx - s * 0.44, cy + s * 0.42}, {cx - s * 0.13, cy - s * 0.06}},
                   true, 0.35);
    }, st);
    // The belt sits at 0.05 * s above the centre, next to the waist points at 0.06 * s, and is
    // slightly wider than the waist so it covers the full width.
    stroke(cr, [&] { cairo_move_to(cr, cx - s * 0.14, cy - s * 0.05); cairo_line_to(cr, cx + s * 0.14, cy - s * 0.05); }, Color::hex(0xFFE066), s * 0.06);
    fill(cr, [&] { pathSparkle(cr, cx + s * 0.12, cy + s * 0.22, s * 0.07); pathSparkle(cr, cx - s * 0.16, cy + s * 0.3, s * 0.05); }, palette::white);
}

// Three parts stacked from top to bottom. The collar begins 0.02 * s above the foot of the
// coloured stick and is painted after it, which hides the join. The stick's top slants from 0.3 *
// s on the left to 0.44 * s on the right.
void lipstickIcon(cairo_t* cr, double cx, double cy, double s) {
    paint(cr, [&] { pathSmooth(cr, {{cx - s * 0.12, cy - s * 0.12}, {cx - s * 0.12, cy - s * 0.3}, {cx + s * 0.12, cy - s * 0.44}, {cx + s * 0.12, cy - s * 0.12}}, true, 0.2); }, shiny(Color::hex(0xE8304F), s * 0.04));
    paint(cr, [&] { pathRoundRect(cr, cx - s * 0.16, cy - s * 0.14, s * 0.32, s * 0.14, s * 0.03); }, shiny(Color::hex(0xFFC93C), s * 0.04));
    paint(cr, [&] { pathRoundRect(cr, cx - s * 0.2, cy, s * 0.4, s * 0.42, s * 0.06); }, shiny(Color::hex(0x3A2A4A), s * 0.04, 0.5));
}

}  // namespace

// Tabs 0 to 9 have their own case, and any other number gets the eye with lashes. Cases that
// declare variables need their braces, since C++ does not let a switch jump past an initialisation
// into a later case.
void category(cairo_t* cr, int c, double cx, double cy, double s) {
    switch (c) {
    case 0: dressIcon(cr, cx, cy, s); break;
    case 1: {
        // A little head with pigtails and a bow: reads as "hair" at tab size.
        const Color hair = Color::hex(0xA0603A);
        for (int side = -1; side <= 1; side += 2) {
            // The pigtails reach inwards to 0.22 * s and the head has a radius of 0.27 * s, so
            // painting them first tucks their inner edges behind it.
            paint(cr, [&] { pathEllipse(cr, cx + side * s * 0.34, cy + s * 0.08, s * 0.12, s * 0.24); }, shiny(hair, s * 0.04, 0.3));
        }
        paint(cr, [&] { pathCircle(cr, cx, cy + s * 0.04, s * 0.27); }, styled(Color::hex(0xFCDCC6), s * 0.04, 0.3));
        paint(cr, [&] {
            pathSmooth(cr, {{cx - s * 0.3, cy + s * 0.06}, {cx - s * 0.26, cy - s * 0.22}, {cx, cy - s * 0.32}, {cx + s * 0.26, cy - s * 0.22},
                            {cx + s * 0.3, cy + s * 0.06}, {cx + s * 0.16, cy - s * 0.1}, {cx - s * 0.02, cy - s * 0.06}, {cx - s * 0.18, cy - s * 0.12}},
                       true, 0.8);
        }, shiny(hair, s * 0.04, 0.4));
        fill(cr, [&] { pathCircle(cr, cx - s * 0.09, cy + s * 0.08, s * 0.035); pathCircle(cr, cx + s * 0.09, cy + s * 0.08, s * 0.035); }, Color::hex(0x3A2340));
        paint(cr, [&] { pathHeart(cr, cx + s * 0.24, cy - s * 0.26, s * 0.2); }, styled(Color::hex(0xFF4F8A), s * 0.03));
        break;
    }
    case 2: {
        Style st = shiny(Color::hex(0xE8304F), s * 0.05, 0.5);
        // A high-heeled shoe in one outline, from the toe at the left to the heel at the right and
        // back. The step from 0.3 * s up to 0.04 * s on the way back opens the space under the
        // arch and leaves a heel only 0.06 * s wide at the ground.
        paint(cr, [&] { pathSmooth(cr, {{cx - s * 0.42, cy + s * 0.22}, {cx - s * 0.3, cy - s * 0.02}, {cx - s * 0.04, cy + s * 0.06}, {cx + s * 0.32, cy - s * 0.34}, {cx + s * 0.42, cy - s * 0.3}, {cx + s * 0.38, cy + s * 0.3}, {cx + s * 0.32, cy + s * 0.3}, {cx + s * 0.28, cy + s * 0.04}, {cx - s * 0.04, cy + s * 0.28}, {cx - s * 0.42, cy + s * 0.3}}, true, 0.3); }, st);
        break;
    }
    case 3: {
        // The handle's ends lie 0.02 * s below the top edge of the bag, which is painted next and
        // covers them.
        stroke(cr, [&] { cairo_arc(cr, cx, cy - s * 0.06, s * 0.2, M_PI, 2 * M_PI); }, Color::hex(0x7A3A5A), s * 0.08);
        paint(cr, [&] { pathRoundRect(cr, cx - s * 0.36, cy - s * 0.08, s * 0.72, s * 0.48, s * 0.1); }, shiny(Color::hex(0xFF8FB8), s * 0.05));
        paint(cr, [&] { pathRoundRect(cr, cx - s * 0.06, cy + s * 0.04, s * 0.12, s * 0.1, s * 0.03); }, shiny(Color::hex(0xFFD35A), s * 0.03));
        break;
    }
    case 4: {
        stroke(cr, [&] { cairo_arc(cr, cx, cy - s * 0.2, s * 0.32, 0.15, M_PI - 0.15); }, Color::hex(0xC8901C), s * 0.06);
        for (int i = 0; i < 7; ++i) {
            // Divides the arc by six so that seven beads land on both ends as well, from 0.3 to pi
            // - 0.3 radians, about 24 degrees apart. The chain runs 0.15 radians further at each
            // end. The fourth bead hangs at the bottom, where the heart is painted over it.
            const double a = 0.3 + i * (M_PI - 0.6) / 6;
            paint(cr, [&] { pathCircle(cr, cx + std::cos(a) * s * 0.32, cy - s * 0.2 + std::sin(a) * s * 0.32, s * 0.06); }, shiny(palette::white, s * 0.025));
        }
        paint(cr, [&] { pathHeart(cr, cx, cy + s * 0.22, s * 0.3); }, shiny(Color::hex(0xFF4F7A), s * 0.04));
        break;
    }
    case 5: {
        for (int side = -1; side <= 1; side += 2) {
            stroke(cr, [&] { cairo_arc(cr, cx + side * s * 0.2, cy, s * 0.16, 0, 2 * M_PI); }, Color::hex(0x9A5A10), s * 0.09);
            stroke(cr, [&] { cairo_arc(cr, cx + side * s * 0.2, cy, s * 0.16, 0, 2 * M_PI); }, Color::hex(0xFFC93C), s * 0.05);
            // The drop is painted after its hoop so that it overlaps the lower part of the ring.
            paint(cr, [&] { pathTeardrop(cr, cx + side * s * 0.2, cy + s * 0.26, s * 0.07, s * 0.14); }, shiny(Color::hex(0x4FB3E8), s * 0.025));
        }
        break;
    }
    case 6: {
        std::vector<P> pts{{cx - s * 0.4, cy + s * 0.28}, {cx - s * 0.44, cy - s * 0.24}, {cx - s * 0.2, cy}, {cx, cy - s * 0.38}, {cx + s * 0.2, cy}, {cx + s * 0.44, cy - s * 0.24}, {cx + s * 0.4, cy + s * 0.28}};
        paint(cr, [&] { pathPolygon(cr, pts); }, shiny(Color::hex(0xFFC93C), s * 0.05));
        fill(cr, [&] { pathCircle(cr, cx, cy + s * 0.12, s * 0.07); }, Color::hex(0xE8384F));
        break;
    }
    case 7: lipstickIcon(cr, cx, cy, s); break;
    case 8: {
        paint(cr, [&] { pathRoundRect(cr, cx - s * 0.42, cy - s * 0.3, s * 0.84, s * 0.6, s * 0.12); }, shiny(Color::hex(0x3A2A4A), s * 0.04, 0.3));
        static const std::uint32_t cols[] = {0xFF8FC8, 0x7FC8FF, 0xB88AF0, 0xFFD23F, 0x7ED99A, 0xFF9B7A};
        for (int i = 0; i < 6; ++i) {
            // The remainder picks the column and the whole-number division the row: i = 4 gives
            // column 1, row 1, which is (cx, cy + 0.13 * s). The loop count has to match the six
            // colours in the table.
            paint(cr, [&] { pathCircle(cr, cx - s * 0.26 + (i % 3) * s * 0.26, cy - s * 0.12 + (i / 3) * s * 0.25, s * 0.09); }, styled(Color::hex(cols[i]), s * 0.02));
        }
        break;
    }
    case 9: {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // Turns the brush about 34 degrees clockwise around the centre, so the bristles point up
        // to the right and the handle down to the left.
        cairo_rotate(cr, 0.6);
        paint(cr, [&] { pathRoundRect(cr, -s * 0.06, -s * 0.02, s * 0.12, s * 0.46, s * 0.05); }, shiny(Color::hex(0xC8743A), s * 0.035));
        paint(cr, [&] { pathRoundRect(cr, -s * 0.08, -s * 0.1, s * 0.16, s * 0.1, s * 0.02); }, shiny(Color::hex(0xD5DCE6), s * 0.03));
        paint(cr, [&] { pathSmooth(cr, {{-s * 0.08, -s * 0.1}, {-s * 0.16, -s * 0.3}, {0, -s * 0.46}, {s * 0.16, -s * 0.3}, {s * 0.08, -s * 0.1}}, true, 0.7); }, styled(Color::hex(0xFF9AB5), s * 0.035));
        cairo_restore(cr);
        // Drawn after the restore, so the offsets of the powder dab are in upright icon
        // coordinates and not in those of the tilted brush.
        fill(cr, [&] { pathCircle(cr, cx - s * 0.24, cy + s * 0.22, s * 0.14); }, Color::hex(0xFF7FA8, 0.6));
        break;
    }
    default: {
        paint(cr,
              [&] {
                  cairo_move_to(cr, cx - s * 0.4, cy + s * 0.08);
                  cairo_curve_to(cr, cx - s * 0.2, cy - s * 0.2, cx + s * 0.2, cy - s * 0.2, cx + s * 0.4, cy + s * 0.08);
                  cairo_curve_to(cr, cx + s * 0.2, cy + s * 0.3, cx - s * 0.2, cy + s * 0.3, cx - s * 0.4, cy + s * 0.08);
                  cairo_close_path(cr);
              },
              styled(palette::white, s * 0.04, 0.3));
        fill(cr, [&] { pathCircle(cr, cx, cy + s * 0.06, s * 0.12); }, Color::hex(0x5A3A6A));
        for (int i = 0; i < 5; ++i) {
            // The five lashes fan out from 207 to 333 degrees in steps of 31.5, and the middle one
            // points straight up. Each starts 0.3 * s from a point slightly below the centre and
            // runs 0.14 * s further along the same ray.
            const double a = M_PI * (1.15 + i * 0.175);
            const double bx = cx + std::cos(a) * s * 0.3, by = cy + s * 0.12 + std::sin(a) * s * 0.3;
            stroke(cr, [&] { cairo_move_to(cr, bx, by); cairo_line_to(cr, bx + std::cos(a) * s * 0.14, by + std::sin(a) * s * 0.14); }, Color::hex(0x1A0E1E), s * 0.04);
        }
        // Traces the upper edge of the eye again with a heavier line. Its points repeat those of
        // the white shape above, so the two have to be changed together.
        stroke(cr, [&] { cairo_move_to(cr, cx - s * 0.4, cy + s * 0.08); cairo_curve_to(cr, cx - s * 0.2, cy - s * 0.2, cx + s * 0.2, cy - s * 0.2, cx + s * 0.4, cy + s * 0.08); }, Color::hex(0x1A0E1E), s * 0.06);
        break;
    }
    }
}

}  // namespace art::icon
