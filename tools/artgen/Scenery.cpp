/*
 * Draws location scenes, city cards and souvenirs, and registers them as named pictures with
 * drawing callbacks. When a callback runs, location or city derives a Frame from the canvas size
 * and selects one scene. Scenes are painted from back to front, with the background first because
 * it covers the whole clip, and with ground laid over the feet of distant objects. Scattered
 * details take their places from fractional parts of index multiples, not from a random source, so
 * a picture comes out the same each time.
 */
#include "Scenery.h"

#include "Icons.h"
#include "Paint.h"
#include "Paths.h"

#include <cmath>
#include <string>

namespace art {

namespace {

// Every scene is laid out in fractions of its canvas so the same place can be drawn as a
// landscape card and as a portrait background; `u` is the size unit (1 on a 512 x 320 card).
struct Frame {
    // The horizon is a y coordinate in canvas units, where the ground begins. Lengths multiplied
    // by u keep their proportions at any canvas size, while fractions of w and h spread objects
    // over the available space.
    double w, h, horizon, u;
    bool portrait;
};

// A 512 x 320 card gets horizon 192 and u = 1; a 540 x 960 background gets horizon 614.4 and u =
// 1.6875. The shorter side sets the unit, and a square counts as landscape.
Frame frameFor(double w, double h) {
    const bool portrait = h > w;
    return Frame{w, h, h * (portrait ? 0.64 : 0.6), std::min(w, h) / 320.0, portrait};
}

// Paints the entire clip, including the area below the horizon, so it has to come before
// everything else in a scene.
void sky(cairo_t* cr, const Frame& f, Color top, Color bottom) {
    setLinear(cr, 0, 0, top, 0, f.horizon, bottom);
    cairo_paint(cr);
}

// (x, y) is the centre of the left puff, and the cloud extends from x - 0.5 s to x + 1.5 s. The
// parts go into one fill so that the slightly transparent colour does not build up where they
// overlap.
void cloud(cairo_t* cr, double x, double y, double s, Color c = palette::white) {
    fill(cr, [&] {
        pathCircle(cr, x, y, s * 0.5);
        pathCircle(cr, x + s * 0.5, y - s * 0.2, s * 0.6);
        pathCircle(cr, x + s * 1.05, y, s * 0.45);
        pathRoundRect(cr, x - s * 0.5, y - s * 0.1, s * 2.0, s * 0.6, s * 0.3);
    }, c.withAlpha(0.92));
}

// Covers the canvas from the horizon down. Objects drawn earlier with a base a little below the
// horizon are cut off cleanly here, while objects that stand on the ground must be drawn
// afterwards.
void ground(cairo_t* cr, const Frame& f, Color top, Color bottom) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, f.horizon, f.w, f.h - f.horizon);
    setLinear(cr, 0, f.horizon, top, 0, f.h, bottom);
    cairo_fill(cr);
}

// Everything scales with height, including line widths, so no unit is passed. The outline climbs
// the left side, crosses the tip and descends the right; its last three points form the arch
// between the feet. The low tension keeps the sides nearly straight.
void eiffel(cairo_t* cr, double cx, double base, double height, Color c) {
    const double w = height * 0.42;
    Style s = styled(c, height * 0.012, 0.4);
    paint(cr, [&] {
        pathSmooth(cr, {{cx - w / 2, base}, {cx - w * 0.22, base - height * 0.32}, {cx - w * 0.08, base - height * 0.7}, {cx - 1, base - height},
                        {cx + 1, base - height}, {cx + w * 0.08, base - height * 0.7}, {cx + w * 0.22, base - height * 0.32}, {cx + w / 2, base},
                        {cx + w * 0.2, base}, {cx, base - height * 0.18}, {cx - w * 0.2, base}},
                   true, 0.3);
    }, s);
    // Two decks, at 0.32 and 0.6 of the height. They narrow with the tower: the half-width is
    // 0.324 w at the lower one and 0.17 w at the upper one, plus 4 units of overhang.
    for (double k : {0.32, 0.6}) {
        const double y = base - height * k, half = w * (0.5 - k * 0.55);
        fill(cr, [&] { pathRoundRect(cr, cx - half - 4, y - height * 0.02, 2 * half + 8, height * 0.03, 2); }, c.darker(0.3));
    }
    cairo_save(cr);
    cairo_set_line_width(cr, height * 0.006);
    setColor(cr, c.darker(0.35));
    // Eight crossed bays run from 0.05 to 0.69 of the height. Each bay ends at the height and
    // width where the next begins, so the diagonals join up. They are collected in one path and
    // stroked together after the loop.
    for (int i = 0; i < 8; ++i) {
        const double y0 = base - height * (0.05 + i * 0.08), y1 = y0 - height * 0.08;
        const double h0 = w * (0.45 - i * 0.05), h1 = w * (0.45 - (i + 1) * 0.05);
        cairo_move_to(cr, cx - h0 * 0.5, y0);
        cairo_line_to(cr, cx + h1 * 0.5, y1);
        cairo_move_to(cr, cx + h0 * 0.5, y0);
        cairo_line_to(cr, cx - h1 * 0.5, y1);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// `base` is the bottom edge and h extends upwards from it, with the roof adding another 16 u. A
// roof colour with zero alpha means a flat top. `u` also sets the size and spacing of the windows,
// so a caller can pass a smaller unit for a narrow front.
void building(cairo_t* cr, double x, double base, double w, double h, Color wall, Color roof, double u, bool lit = false) {
    paint(cr, [&] { pathRoundRect(cr, x, base - h, w, h, 3 * u); }, styled(wall, 2 * u, 0.5));
    if (roof.a > 0) {
        paint(cr, [&] { pathPolygon(cr, {{x - 3 * u, base - h}, {x + w + 3 * u, base - h}, {x + w - 6 * u, base - h - 16 * u}, {x + 6 * u, base - h - 16 * u}}); }, styled(roof, 2 * u, 0.3));
    }
    const double ww = 9 * u, wh = 13 * u;
    // Windows repeat every 24 u down and 18 u across, stopping before the lower and right edges. A
    // wall 52 wide with u = 1 has two columns, since a third would end at 53, beyond the limit of
    // 48.
    for (double y = base - h + 12 * u; y < base - 20 * u; y += 24 * u) {
        for (double wx = x + 8 * u; wx + ww < x + w - 4 * u; wx += 18 * u) {
            // Whether a window glows depends on its position alone, so the mix of lit and dark
            // windows looks irregular but is repeatable. A negative remainder, possible left of
            // the canvas edge, also counts as lit.
            const Color glass = lit ? (std::fmod(wx * 7 + y * 3, 5) < 3 ? Color::hex(0xFFE27A) : Color::hex(0x3A3A6A)) : Color::hex(0x9FC8F0);
            fill(cr, [&] { pathRoundRect(cr, wx, y, ww, wh, 2 * u); }, glass);
            if (!lit) {
                fill(cr, [&] { pathRoundRect(cr, wx - 2 * u, y + wh, ww + 4 * u, 2.5 * u, 1); }, wall.darker(0.35));
            }
        }
    }
}

// The lamp head reaches 2 u below the top of the post, which hides the joint. Total height is h
// plus 16 u.
void lamp(cairo_t* cr, double x, double base, double h, double u) {
    stroke(cr, [&] { cairo_move_to(cr, x, base); cairo_line_to(cr, x, base - h); }, Color::hex(0x3A3350), 4 * u);
    paint(cr, [&] { pathRoundRect(cr, x - 7 * u, base - h - 16 * u, 14 * u, 18 * u, 4 * u); }, styled(Color::hex(0xFFE9A0), 2 * u, 0.3));
    dropShadow(cr, x, base - h - 8 * u, 22 * u, 22 * u, 0.0);
}

void paris(cairo_t* cr, const Frame& f) {
    const double u = f.u;
    sky(cr, f, Color::hex(0xFFC8D8), Color::hex(0xFFE8D0));
    cloud(cr, f.w * 0.12, f.h * 0.12, 30 * u);
    cloud(cr, f.w * 0.62, f.h * 0.08, 24 * u);
    eiffel(cr, f.w * 0.5, f.horizon, f.horizon * 0.82, Color::hex(0xB08A9A));
    // Narrow fronts in portrait so the tower stays clear between the two rows.
    const double bw = std::min(52 * u, f.w * 0.11), step = bw * 0.88;
    // The two rows start beyond the canvas edges and step inwards, each front overlapping the
    // previous one by 12 percent and standing taller. The last argument comes to bw / 52, so
    // windows shrink with the front: on the portrait background bw is 59.4 and the unit is about
    // 1.14, not 1.69.
    for (int i = 0; i < 3; ++i) {
        building(cr, -10 * u + i * step, f.horizon + 8 * u, bw, (110 + i * 14) * u, Color::hex(0xFFF0DC), Color::hex(0x8A9AB8), u * bw / (52 * u));
        building(cr, f.w + 10 * u - bw - i * step, f.horizon + 8 * u, bw, (104 + i * 18) * u, Color::hex(0xFFE6D0), Color::hex(0x7A8AAA), u * bw / (52 * u));
    }
    // Café awning over the left shop.
    Style awning = patterned(Color::hex(0xE8384F), {PatternKind::StripesV, palette::white, palette::white, 0.9 * u}, 2 * u);
    // Drawn after the houses so that it hangs in front of the left row, starting flush with the
    // canvas edge.
    paint(cr, [&] { pathPolygon(cr, {{0, f.horizon - 26 * u}, {78 * u, f.horizon - 26 * u}, {90 * u, f.horizon - 6 * u}, {0, f.horizon - 6 * u}}); }, awning);
    ground(cr, f, Color::hex(0xC8B8D0), Color::hex(0x9A88B0));
    cairo_save(cr);
    // ground ended with a fill, which emptied the current path, so this rectangle alone becomes
    // the clip. It starts 8 u below the horizon to keep the dots on the square.
    cairo_rectangle(cr, 0, f.horizon + 8 * u, f.w, f.h);
    cairo_clip(cr);
    drawPattern(cr, Pattern{PatternKind::Dots, Color::hex(0xB0A0C0), palette::white, 0.9 * u}, 0, f.horizon, f.w, f.h);
    cairo_restore(cr);
    // This strip is 10 u high, so it covers the upper edge of the dotted area, which begins at 8
    // u.
    fill(cr, [&] { cairo_rectangle(cr, 0, f.horizon, f.w, 10 * u); }, Color::hex(0xE8DCE8));
    lamp(cr, f.w * 0.2, f.horizon + 4 * u, 70 * u, u);
    lamp(cr, f.w * 0.8, f.horizon + 4 * u, 70 * u, u);
}

// `lean` shifts the crown sideways from the foot of the trunk. The trunk is stroked twice along
// the same curve, dark at 12 u and lighter at 8 u, which leaves a 2 u rim on each side as its
// outline.
void palm(cairo_t* cr, double x, double base, double h, double u, double lean) {
    stroke(cr, [&] { cairo_move_to(cr, x, base); cairo_curve_to(cr, x + lean * 0.3, base - h * 0.5, x + lean * 0.8, base - h * 0.8, x + lean, base - h); }, Color::hex(0x7A4A2A), 12 * u);
    stroke(cr, [&] { cairo_move_to(cr, x, base); cairo_curve_to(cr, x + lean * 0.3, base - h * 0.5, x + lean * 0.8, base - h * 0.8, x + lean, base - h); }, Color::hex(0xB07A4A), 8 * u);
    for (int i = 0; i < 6; ++i) {
        // Six fronds fan over the upper half circle in steps of 36 degrees. The added 24 u lets
        // them droop: the outermost tips hang 24 u below the crown, while the middle ones end
        // about level with it.
        const double a = -M_PI + i * M_PI / 5;
        const double tx = x + lean + std::cos(a) * 60 * u, ty = base - h + std::sin(a) * 26 * u + 24 * u;
        paint(cr, [&] {
            cairo_move_to(cr, x + lean, base - h);
            cairo_curve_to(cr, (x + lean + tx) / 2, base - h - 24 * u, tx, ty - 10 * u, tx, ty);
            cairo_curve_to(cr, tx - std::cos(a) * 10 * u, ty - 4 * u, (x + lean + tx) / 2, base - h - 6 * u, x + lean, base - h + 6 * u);
            cairo_close_path(cr);
        }, styled(Color::hex(0x3CB45A), 2 * u, 0.6));
    }
}

// Builds its own water and sand in place of ground, because the shore lies 40 u below the horizon
// value and needs a wavy edge.
void beach(cairo_t* cr, const Frame& f) {
    const double u = f.u;
    sky(cr, f, Color::hex(0x6EC8FF), Color::hex(0xCFF0FF));
    paint(cr, [&] { pathCircle(cr, f.w * 0.78, f.h * 0.16, 34 * u); }, styled(Color::hex(0xFFE066), 0, 0));
    // The halo is drawn over the sun and is translucent, so the disc remains visible through it.
    fill(cr, [&] { pathCircle(cr, f.w * 0.78, f.h * 0.16, 46 * u); }, Color::hex(0xFFF2A0, 0.35));
    cloud(cr, f.w * 0.15, f.h * 0.14, 26 * u);
    const double sea = f.horizon + 40 * u;
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, f.horizon - 30 * u, f.w, sea - f.horizon + 30 * u);
    setLinear(cr, 0, f.horizon - 30 * u, Color::hex(0x1FA3C8), 0, sea, Color::hex(0x6EE0E0));
    cairo_fill(cr);
    // Four rows of wavelets lie 14 u apart, each shifted 13 u to the right of the row above so
    // that the crests do not line up in columns.
    for (int k = 0; k < 4; ++k) {
        const double y = f.horizon - 20 * u + k * 14 * u;
        stroke(cr, [&] {
            for (double x = -20; x < f.w + 20; x += 40 * u) {
                cairo_move_to(cr, x + k * 13 * u, y);
                cairo_curve_to(cr, x + 8 * u + k * 13 * u, y - 4 * u, x + 16 * u + k * 13 * u, y - 4 * u, x + 24 * u + k * 13 * u, y);
            }
        }, palette::white.withAlpha(0.7), 2.5 * u);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, sea);
    // Each step of 20 u advances the sine by one radian, giving a shoreline that swings 4 u up and
    // down. The path then runs round the bottom corners to enclose the sand.
    for (double x = 0; x <= f.w; x += 20 * u) {
        cairo_line_to(cr, x, sea + std::sin(x / (20 * u)) * 4 * u);
    }
    cairo_line_to(cr, f.w, f.h);
    cairo_line_to(cr, 0, f.h);
    cairo_close_path(cr);
    setLinear(cr, 0, sea, Color::hex(0xFFE8B8), 0, f.h, Color::hex(0xF2C88A));
    cairo_fill(cr);
    palm(cr, f.w * 0.1, sea + 30 * u, 150 * u, u, 30 * u);
    // Striped umbrella and a starfish.
    const double ux = f.w * 0.84, uy = sea + 14 * u;
    // The pole goes in before the canopy, which hides its upper end.
    stroke(cr, [&] { cairo_move_to(cr, ux, uy + 40 * u); cairo_line_to(cr, ux - 6 * u, uy - 50 * u); }, Color::hex(0x7A4A2A), 4 * u);
    paint(cr, [&] { cairo_move_to(cr, ux - 60 * u, uy - 40 * u); cairo_curve_to(cr, ux - 50 * u, uy - 90 * u, ux + 38 * u, uy - 96 * u, ux + 50 * u, uy - 46 * u); cairo_close_path(cr); },
          patterned(Color::hex(0xFF6F9C), {PatternKind::StripesV, palette::white, palette::white, 1.3 * u}, 2.5 * u));
    paint(cr, [&] { pathSoftStar(cr, f.w * 0.62, f.h - 30 * u, 14 * u, 6 * u, 5, 0.3); }, styled(Color::hex(0xFF8F5A), 2 * u));
    paint(cr, [&] { pathEllipse(cr, f.w * 0.3, f.h - 22 * u, 10 * u, 7 * u); }, styled(Color::hex(0xFFD6E0), 2 * u));
}

// The backdrop gradient covers the full height, so neither sky nor ground is used. Light beams,
// curtains, floor, carpet and audience follow in that order, each over the ones before.
void runway(cairo_t* cr, const Frame& f) {
    const double u = f.u;
    setLinear(cr, 0, 0, Color::hex(0x2A1040), 0, f.h, Color::hex(0x6A2A8A));
    cairo_paint(cr);
    // Each beam widens from 16 u at the top to 120 u and slants towards the middle. It ends 20 u
    // below the horizon, so the floor painted later hides its lower edge.
    for (int side = -1; side <= 1; side += 2) {
        const double x = f.w / 2 + side * f.w * 0.32;
        fill(cr, [&] { pathPolygon(cr, {{x - 8 * u, 0}, {x + 8 * u, 0}, {f.w / 2 + side * f.w * 0.05 + 60 * u, f.horizon + 20 * u}, {f.w / 2 + side * f.w * 0.05 - 60 * u, f.horizon + 20 * u}}); },
             Color::hex(0xFFF2C8, 0.16));
    }
    for (int side = -1; side <= 1; side += 2) {
        // The curtain hangs from the canvas edge on its side. Subtracting side times a width moves
        // inwards from either edge, so the same points serve left and right.
        const double x0 = side < 0 ? 0 : f.w;
        Style curtain = styled(Color::hex(0xE8307A), 2 * u, 0.8);
        paint(cr, [&] { pathSmooth(cr, {{x0, 0}, {x0 - side * f.w * 0.22, 0}, {x0 - side * f.w * 0.14, f.horizon * 0.5}, {x0 - side * f.w * 0.18, f.horizon}, {x0, f.horizon}}, true, 0.5); }, curtain);
        for (int k = 1; k < 4; ++k) {
            stroke(cr, [&] { cairo_move_to(cr, x0 - side * f.w * 0.05 * k, 0); cairo_line_to(cr, x0 - side * f.w * 0.045 * k, f.horizon); }, Color::hex(0xA01850, 0.5), 2 * u);
        }
    }
    fill(cr, [&] { cairo_rectangle(cr, 0, f.horizon, f.w, f.h - f.horizon); }, Color::hex(0x1E0A2E));
    Style carpet;
    carpet.fill = Color::hex(0xFF8FC4);
    carpet.fill2 = Color::hex(0xF2428C);
    carpet.gradient = true;
    carpet.line = Color::hex(0xFFE066);
    carpet.lineWidth = 3 * u;
    carpet.shade = 0;
    paint(cr, [&] { pathPolygon(cr, {{f.w * 0.42, f.horizon}, {f.w * 0.58, f.horizon}, {f.w * 0.86, f.h}, {f.w * 0.14, f.h}}); }, carpet);
    // Bulbs follow the carpet's edges: its half-width grows from 0.08 to 0.36 of the canvas, as dx
    // does, and 6 u puts them just outside. If the carpet's corners change, these factors must
    // change too. Bulbs grow from 2.5 u to 5.5 u towards the viewer.
    for (int i = 0; i < 8; ++i) {
        const double t = i / 7.0;
        const double y = f.horizon + (f.h - f.horizon) * t;
        const double dx = f.w * (0.08 + 0.28 * t);
        for (int side = -1; side <= 1; side += 2) {
            Style bulb = styled(Color::hex(0xFFF2A0), 1.5 * u);
            bulb.gloss = 0.8;
            paint(cr, [&] { pathCircle(cr, f.w / 2 + side * (dx + 6 * u), y, (2.5 + 3 * t) * u); }, bulb);
        }
    }
    for (int i = 0; i < 14; ++i) {
        const double x = (i + 0.5) * f.w / 14;
        const double side = x < f.w / 2 ? -1 : 1;
        // Leaves the middle free for the carpet. Of 14 places, the three at each side remain.
        if (std::abs(x - f.w / 2) < f.w * 0.3) {
            continue;
        }
        // Head and shoulders share one fill and so form a single silhouette. Odd places sit 8 u
        // higher, which suggests a second row.
        fill(cr, [&] { pathCircle(cr, x, f.h - 26 * u - (i % 2) * 8 * u, 12 * u); pathRoundRect(cr, x - 16 * u, f.h - 18 * u - (i % 2) * 8 * u, 32 * u, 40 * u, 12 * u); },
             Color::hex(0x12061E));
        (void)side;
    }
    for (int i = 0; i < 16; ++i) {
        // The fractional parts spread the sparkles without visible rows: x starts at 0.1, 0.718
        // and 0.336 of the width. The different multiplier for y keeps them off a single diagonal
        // line. Heights stay in the upper 80 percent above the horizon.
        const double fx = std::fmod(i * 0.618034 + 0.1, 1.0), fy = std::fmod(i * 0.7548 + 0.05, 1.0) * f.horizon * 0.8;
        fill(cr, [&] { pathSparkle(cr, fx * f.w, fy, (4 + (i % 3) * 3) * u); }, palette::white.withAlpha(0.8));
    }
}

// h is the full height including the half circle of radius w / 2. The arch of the garden, 120 u by
// 180 u, therefore has legs of 120 u and a bow of 60 u. The two strokes along the same line give
// it a darker rim.
void roseArch(cairo_t* cr, double cx, double base, double w, double h, double u) {
    stroke(cr, [&] { cairo_move_to(cr, cx - w / 2, base); cairo_line_to(cr, cx - w / 2, base - h + w / 2); cairo_arc(cr, cx, base - h + w / 2, w / 2, M_PI, 2 * M_PI); cairo_line_to(cr, cx + w / 2, base); },
           Color::hex(0x3C8A4A), 16 * u);
    stroke(cr, [&] { cairo_move_to(cr, cx - w / 2, base); cairo_line_to(cr, cx - w / 2, base - h + w / 2); cairo_arc(cr, cx, base - h + w / 2, w / 2, M_PI, 2 * M_PI); cairo_line_to(cr, cx + w / 2, base); },
           Color::hex(0x5CC25C), 10 * u);
    for (int i = 0; i < 13; ++i) {
        double x, y;
        // Thirteen blossoms follow the frame: four up the left leg, five along the bow and four up
        // the right leg. The half step in the bow's angle keeps its blossoms away from the corners
        // where the legs begin.
        if (i < 4) {
            x = cx - w / 2;
            y = base - 20 * u - i * (h - w / 2) / 4;
        } else if (i < 9) {
            const double a = M_PI + (i - 4 + 0.5) * M_PI / 5;
            x = cx + std::cos(a) * w / 2;
            y = base - h + w / 2 + std::sin(a) * w / 2;
        } else {
            x = cx + w / 2;
            y = base - 20 * u - (i - 9) * (h - w / 2) / 4;
        }
        paint(cr, [&] { pathFlower(cr, x, y, 10 * u, 5, i * 0.7); }, styled(i % 2 ? Color::hex(0xFF8FB1) : Color::hex(0xFFF0F4), 1.5 * u));
        fill(cr, [&] { pathCircle(cr, x, y, 3 * u); }, Color::hex(0xFFD23F));
    }
}

// The hills and hedges reach below the horizon or close to it, and ground is painted between them:
// it cuts off the hills, while the hedges stand in front of it.
void garden(cairo_t* cr, const Frame& f) {
    const double u = f.u;
    sky(cr, f, Color::hex(0x8FD8FF), Color::hex(0xE8FFF4));
    cloud(cr, f.w * 0.1, f.h * 0.1, 24 * u);
    cloud(cr, f.w * 0.7, f.h * 0.16, 30 * u);
    fill(cr, [&] { pathEllipse(cr, f.w * 0.2, f.horizon + 10 * u, f.w * 0.5, 60 * u); pathEllipse(cr, f.w * 0.85, f.horizon + 14 * u, f.w * 0.45, 50 * u); }, Color::hex(0x9ADE8A));
    ground(cr, f, Color::hex(0x7ED06A), Color::hex(0x4FA84A));
    for (int side = -1; side <= 1; side += 2) {
        // Each hedge extends 20 u beyond its side of the canvas, so the rounded corners there fall
        // outside the picture and just the inner end looks round.
        paint(cr, [&] { pathRoundRect(cr, side < 0 ? -20 * u : f.w - f.w * 0.3, f.horizon - 46 * u, f.w * 0.3 + 20 * u, 60 * u, 26 * u); }, styled(Color::hex(0x3CA04A), 2.5 * u, 0.8));
    }
    roseArch(cr, f.w / 2, f.horizon + 6 * u, 120 * u, 180 * u, u);
    // The path starts inside the arch and widens towards the viewer, from 0.12 to 0.4 of the
    // width.
    fill(cr, [&] { pathPolygon(cr, {{f.w * 0.44, f.horizon + 6 * u}, {f.w * 0.56, f.horizon + 6 * u}, {f.w * 0.7, f.h}, {f.w * 0.3, f.h}}); }, Color::hex(0xF2E2C0));
    static const std::uint32_t flowers[] = {0xFF8FB1, 0xFFD23F, 0xFFFFFF, 0xC3A6FF, 0xFF7F66};
    for (int i = 0; i < 24; ++i) {
        const double fx = std::fmod(i * 0.618034 + 0.03, 1.0);
        // Keeps flowers off the path. The limits equal the path's width at the bottom edge, so the
        // strip stays free at every height.
        if (fx > 0.3 && fx < 0.7) {
            continue;
        }
        // Starts 20 u below the horizon and ends 10 u above the bottom edge, which keeps blossoms
        // of radius 9 u mostly within the grass.
        const double fy = f.horizon + 20 * u + std::fmod(i * 0.381966, 1.0) * (f.h - f.horizon - 30 * u);
        paint(cr, [&] { pathFlower(cr, fx * f.w, fy, 9 * u, 5, i); }, styled(Color::hex(flowers[i % 5]), 1.5 * u));
        fill(cr, [&] { pathCircle(cr, fx * f.w, fy, 2.5 * u); }, Color::hex(0xFFB43C));
    }
    for (int k = 0; k < 2; ++k) {
        const double bx = f.w * (0.25 + k * 0.5), by = f.h * 0.3 + k * 20 * u;
        paint(cr, [&] { pathEllipse(cr, bx - 6 * u, by, 7 * u, 10 * u); pathEllipse(cr, bx + 6 * u, by, 7 * u, 10 * u); }, styled(k ? Color::hex(0xFFB43C) : Color::hex(0xB88AF0), 1.5 * u));
    }
}

// Stars come before the buildings, so the ones that fall behind a house are covered. Ground then
// hides the lowest 10 u of the row.
void cityNight(cairo_t* cr, const Frame& f) {
    const double u = f.u;
    setLinear(cr, 0, 0, Color::hex(0x141A4A), 0, f.horizon, Color::hex(0x6A3A9A));
    cairo_paint(cr);
    for (int i = 0; i < 40; ++i) {
        const double fx = std::fmod(i * 0.618034 + 0.2, 1.0), fy = std::fmod(i * 0.7548 + 0.1, 1.0) * f.horizon * 0.7;
        fill(cr, [&] { pathSparkle(cr, fx * f.w, fy, (1.5 + (i % 3)) * u); }, palette::white.withAlpha(0.85));
    }
    fill(cr, [&] {
        cairo_arc(cr, f.w * 0.8, f.h * 0.12, 26 * u, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, f.w * 0.8 + 12 * u, f.h * 0.12 - 8 * u, 22 * u, 2 * M_PI, 0);
    }, Color::hex(0xFFF2B8));
    static const double heights[] = {120, 170, 96, 200, 140, 110, 180, 130, 90, 160};
    const double bw = f.w / 8;
    // Ten houses step by 0.85 of bw and are 0.8 of it wide, leaving narrow gaps of sky. Together
    // they cover slightly more than the canvas width, starting 10 u outside the left edge. The
    // zero-alpha roof colour gives them flat tops.
    for (int i = 0; i < 10; ++i) {
        building(cr, i * bw * 0.85 - 10 * u, f.horizon + 10 * u, bw * 0.8, heights[i] * u, Color::hex(i % 2 ? 0x2A2A5A : 0x3A3270), Color{0, 0, 0, 0}, u, true);
    }
    ground(cr, f, Color::hex(0x2A2050), Color::hex(0x120E28));
    for (int i = 0; i < 6; ++i) {
        fill(cr, [&] { pathRoundRect(cr, f.w * (0.1 + i * 0.15), f.horizon + 30 * u + (i % 2) * 20 * u, 30 * u, 4 * u, 2 * u); }, Color::hex(0xFFE27A, 0.4));
    }
    Style neon = styled(Color::hex(0xFF4FA0), 0, 0);
    // A wide translucent stroke with a thin pale one over it makes the heart look like a glowing
    // tube.
    stroke(cr, [&] { pathHeart(cr, f.w * 0.5, f.horizon - 90 * u, 50 * u); }, Color::hex(0xFF4FA0, 0.35), 12 * u);
    stroke(cr, [&] { pathHeart(cr, f.w * 0.5, f.horizon - 90 * u, 50 * u); }, Color::hex(0xFFC2E0), 4 * u);
    (void)neon;
}

// h is the height from the foot of the trunk to the tip.
void pine(cairo_t* cr, double x, double base, double h, double u) {
    fill(cr, [&] { cairo_rectangle(cr, x - 5 * u, base - 14 * u, 10 * u, 14 * u); }, Color::hex(0x7A4A2A));
    // Tiers are drawn from the top down, so each wider one overlaps the lower edge of the one
    // above. Their half-widths are 0.22, 0.30 and 0.38 of h, and the lowest ends 10 u above the
    // foot to show some trunk.
    for (int k = 0; k < 3; ++k) {
        const double top = base - h + k * h * 0.25, bottom = base - 10 * u - (2 - k) * h * 0.18;
        const double half = h * (0.22 + k * 0.08);
        paint(cr, [&] { pathPolygon(cr, {{x, top}, {x + half, bottom}, {x - half, bottom}}); }, styled(Color::hex(0x2E8A5A), 2 * u, 0.6));
        // The snow cap ends at 0.4 of the tier's depth but 0.45 of its half-width, so it hangs
        // slightly over the sloping edges. The raised middle point gives it a notched lower edge.
        fill(cr, [&] { pathPolygon(cr, {{x, top}, {x + half * 0.45, top + (bottom - top) * 0.4}, {x, top + (bottom - top) * 0.3}, {x - half * 0.45, top + (bottom - top) * 0.4}}); }, palette::white);
    }
}

void snow(cairo_t* cr, const Frame& f) {
    const double u = f.u;
    sky(cr, f, Color::hex(0x9AD0F8), Color::hex(0xEAF6FF));
    // Three mountains share a base width of 280 u, with the middle one 40 u higher. Their bases
    // lie 10 u below the horizon, where ground covers the lower outline.
    for (int k = 0; k < 3; ++k) {
        const double cx = f.w * (0.15 + k * 0.38), peak = f.horizon - (110 + (k % 2) * 40) * u;
        paint(cr, [&] { pathPolygon(cr, {{cx - 140 * u, f.horizon + 10 * u}, {cx, peak}, {cx + 140 * u, f.horizon + 10 * u}}); }, styled(Color::hex(0x8AA8D8), 2 * u, 0.6));
        fill(cr, [&] { pathPolygon(cr, {{cx, peak}, {cx + 44 * u, peak + 36 * u}, {cx + 20 * u, peak + 30 * u}, {cx, peak + 42 * u}, {cx - 22 * u, peak + 30 * u}, {cx - 44 * u, peak + 36 * u}}); }, palette::white);
    }
    ground(cr, f, Color::hex(0xF6FAFF), Color::hex(0xD8E8F8));
    // A cabin with warm windows.
    const double cx = f.w * 0.8, base = f.horizon + 20 * u;
    paint(cr, [&] { pathRoundRect(cr, cx - 40 * u, base - 50 * u, 80 * u, 50 * u, 3 * u); }, styled(Color::hex(0xB0683A), 2.5 * u));
    paint(cr, [&] { pathPolygon(cr, {{cx - 52 * u, base - 46 * u}, {cx, base - 86 * u}, {cx + 52 * u, base - 46 * u}}); }, styled(palette::white, 2.5 * u, 0.4));
    fill(cr, [&] { pathRoundRect(cr, cx - 26 * u, base - 36 * u, 16 * u, 16 * u, 2 * u); pathRoundRect(cr, cx + 10 * u, base - 36 * u, 16 * u, 16 * u, 2 * u); }, Color::hex(0xFFD86A));
    pine(cr, f.w * 0.12, f.horizon + 30 * u, 110 * u, u);
    pine(cr, f.w * 0.26, f.horizon + 16 * u, 80 * u, u);
    pine(cr, f.w * 0.94, f.horizon + 40 * u, 90 * u, u);
    // Flakes are drawn last and over the full height, so they fall in front of the trees and the
    // cabin as well.
    for (int i = 0; i < 36; ++i) {
        const double fx = std::fmod(i * 0.618034 + 0.11, 1.0), fy = std::fmod(i * 0.7548 + 0.05, 1.0) * f.h;
        fill(cr, [&] { pathCircle(cr, fx * f.w, fy, (2 + (i % 3)) * u); }, palette::white.withAlpha(0.9));
    }
}

// Used for both the landscape cards and the portrait backgrounds, so a change to a scene has to be
// checked in both shapes. Any number outside 0 to 4 draws the snow scene.
void location(cairo_t* cr, int n, double w, double h) {
    const Frame f = frameFor(w, h);
    switch (n) {
    case 0: paris(cr, f); break;
    case 1: beach(cr, f); break;
    case 2: runway(cr, f); break;
    case 3: garden(cr, f); break;
    case 4: cityNight(cr, f); break;
    default: snow(cr, f); break;
    }
}

// A location card: the scene inside a rounded frame.
void mapCard(cairo_t* cr, int n, double w, double h) {
    // The scene is laid out for the full canvas and then cropped by the clip, so details within 6
    // units of the edge are lost.
    const double r = 28;
    cairo_save(cr);
    cairo_new_path(cr);
    pathRoundRect(cr, 6, 6, w - 12, h - 12, r);
    cairo_clip(cr);
    location(cr, n, w, h);
    // The clip must end before the borders are stroked, or the outer half of each line would be
    // cut away.
    cairo_restore(cr);
    stroke(cr, [&] { pathRoundRect(cr, 6, 6, w - 12, h - 12, r); }, palette::white, 8);
    // The white line covers 2 to 10 units from the edge and this one 0.5 to 3.5, so they overlap
    // and no scene colour shows between them.
    stroke(cr, [&] { pathRoundRect(cr, 2, 2, w - 4, h - 4, r + 3); }, Color::hex(0xC2307A), 3);
}

// ---- Cities ------------------------------------------------------------------------------

void bigBen(cairo_t* cr, double cx, double base, double h, double u) {
    // h measures the shaft alone; the roof adds 60 u above it.
    paint(cr, [&] { pathRoundRect(cr, cx - 22 * u, base - h, 44 * u, h, 2 * u); }, styled(Color::hex(0xD8B070), 2 * u, 0.6));
    paint(cr, [&] { pathPolygon(cr, {{cx - 26 * u, base - h}, {cx, base - h - 60 * u}, {cx + 26 * u, base - h}}); }, styled(Color::hex(0x6A7A9A), 2 * u, 0.4));
    paint(cr, [&] { pathCircle(cr, cx, base - h + 36 * u, 16 * u); }, styled(palette::white, 2 * u, 0.2));
    stroke(cr, [&] { cairo_move_to(cr, cx, base - h + 36 * u); cairo_line_to(cr, cx, base - h + 26 * u); cairo_move_to(cr, cx, base - h + 36 * u); cairo_line_to(cr, cx + 7 * u, base - h + 38 * u); }, Color::hex(0x2A2233), 2.5 * u);
    // The windows start 70 u below the top of the shaft, clear of the clock face, which ends at 52
    // u.
    for (double y = base - h + 70 * u; y < base - 10 * u; y += 22 * u) {
        fill(cr, [&] { pathRoundRect(cr, cx - 12 * u, y, 8 * u, 14 * u, 3 * u); pathRoundRect(cr, cx + 4 * u, y, 8 * u, 14 * u, 3 * u); }, Color::hex(0x8A6A4A));
    }
}

// x is the left edge and `base` the road level, with the wheels reaching 2 u below it. The body
// stays 10 u above the road so the wheels show.
void bus(cairo_t* cr, double x, double base, double u) {
    paint(cr, [&] { pathRoundRect(cr, x, base - 70 * u, 120 * u, 60 * u, 10 * u); }, styled(Color::hex(0xE8384F), 2.5 * u));
    for (int r = 0; r < 2; ++r) {
        // Two decks of five windows. The last window ends at 112 u, which leaves the same 8 u
        // margin at the back as at the front.
        for (int k = 0; k < 5; ++k) {
            fill(cr, [&] { pathRoundRect(cr, x + 8 * u + k * 22 * u, base - 64 * u + r * 26 * u, 16 * u, 14 * u, 3 * u); }, Color::hex(0xCFEFFF));
        }
    }
    paint(cr, [&] { pathCircle(cr, x + 26 * u, base - 8 * u, 10 * u); pathCircle(cr, x + 94 * u, base - 8 * u, 10 * u); }, styled(Color::hex(0x2A2233), 2 * u));
}

// Heights are fractions of h and widths are multiples of u, so the two should be scaled together
// to keep the figure's proportions. The pedestal takes up the lowest 30 percent.
void liberty(cairo_t* cr, double cx, double base, double h, double u) {
    const Color green = Color::hex(0x6FC8A8);
    paint(cr, [&] { pathRoundRect(cr, cx - 26 * u, base - h * 0.3, 52 * u, h * 0.3, 3 * u); }, styled(Color::hex(0xC8B89A), 2 * u));
    paint(cr, [&] { pathSmooth(cr, {{cx - 18 * u, base - h * 0.3}, {cx - 14 * u, base - h * 0.72}, {cx, base - h * 0.8}, {cx + 14 * u, base - h * 0.72}, {cx + 18 * u, base - h * 0.3}}, true, 0.6); }, styled(green, 2 * u));
    paint(cr, [&] { pathCircle(cr, cx, base - h * 0.84, 10 * u); }, styled(green, 2 * u));
    // The raised arm is stroked dark and then lighter along the same line to give it an outline;
    // the flame then covers its upper end.
    stroke(cr, [&] { cairo_move_to(cr, cx + 12 * u, base - h * 0.7); cairo_line_to(cr, cx + 22 * u, base - h * 0.98); }, green.darker(0.4), 8 * u);
    stroke(cr, [&] { cairo_move_to(cr, cx + 12 * u, base - h * 0.7); cairo_line_to(cr, cx + 22 * u, base - h * 0.98); }, green, 5 * u);
    paint(cr, [&] { pathTeardrop(cr, cx + 23 * u, base - h * 0.98, 6 * u, 16 * u); }, styled(Color::hex(0xFFC93C), 1.5 * u));
    // Five rays spread 0.45 radians apart around straight up. They start inside the head and are
    // 18 u long, so they stand out beyond its 10 u radius.
    for (int k = 0; k < 5; ++k) {
        const double a = -M_PI / 2 + (k - 2) * 0.45;
        stroke(cr, [&] { cairo_move_to(cr, cx, base - h * 0.86); cairo_line_to(cr, cx + std::cos(a) * 18 * u, base - h * 0.86 + std::sin(a) * 18 * u); }, green.darker(0.2), 3 * u);
    }
}

// The mountain has a flat summit 0.2 w wide. The snow's outer tips lie 0.22 w from the centre at
// 0.62 of the height, where the slope is at 0.252 w, so the cap stays within the outline. Changing
// the slope means adjusting the cap.
void fuji(cairo_t* cr, double cx, double base, double w, double h, double u) {
    paint(cr, [&] { pathPolygon(cr, {{cx - w / 2, base}, {cx - w * 0.1, base - h}, {cx + w * 0.1, base - h}, {cx + w / 2, base}}); }, styled(Color::hex(0x7A8AD8), 2 * u, 0.5));
    fill(cr, [&] { pathPolygon(cr, {{cx - w * 0.1, base - h}, {cx + w * 0.1, base - h}, {cx + w * 0.22, base - h * 0.62}, {cx + w * 0.08, base - h * 0.7}, {cx, base - h * 0.6}, {cx - w * 0.1, base - h * 0.7}, {cx - w * 0.22, base - h * 0.62}}); }, palette::white);
}

void pagoda(cairo_t* cr, double cx, double base, double u) {
    // Storeys rise 40 u each and their half-widths shrink through 46, 36 and 26 u. Building from
    // the bottom up lets each upper wall cover the ridge of the roof beneath it.
    for (int k = 0; k < 3; ++k) {
        const double y = base - k * 40 * u, half = (46 - k * 10) * u;
        paint(cr, [&] { pathRoundRect(cr, cx - half * 0.6, y - 34 * u, half * 1.2, 34 * u, 2 * u); }, styled(Color::hex(0xE8384F), 2 * u, 0.4));
        paint(cr, [&] { pathSmooth(cr, {{cx - half - 10 * u, y - 30 * u}, {cx, y - 48 * u}, {cx + half + 10 * u, y - 30 * u}, {cx + half, y - 36 * u}, {cx - half, y - 36 * u}}, true, 0.4); }, styled(Color::hex(0x3A3350), 2 * u, 0.3));
    }
}

void colosseum(cairo_t* cr, double cx, double base, double w, double h, double u) {
    paint(cr, [&] { pathSmooth(cr, {{cx - w / 2, base}, {cx - w / 2, base - h * 0.8}, {cx - w * 0.2, base - h}, {cx + w * 0.3, base - h}, {cx + w / 2, base - h * 0.7}, {cx + w / 2, base}}, true, 0.2); }, styled(Color::hex(0xE8B878), 2.5 * u, 0.6));
    // Three rows of eight openings, with columns spaced evenly after a 14 u margin. Each opening
    // is 16 u wide with a half circle on top, and rows lie 0.3 h apart, so the pattern follows the
    // building's size while the arches keep theirs.
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 8; ++k) {
            const double x = cx - w / 2 + 14 * u + k * (w - 28 * u) / 8;
            const double y = base - 12 * u - r * h * 0.3;
            fill(cr, [&] { cairo_move_to(cr, x, y); cairo_line_to(cr, x, y - h * 0.14); cairo_arc(cr, x + 8 * u, y - h * 0.14, 8 * u, M_PI, 2 * M_PI); cairo_line_to(cr, x + 16 * u, y); cairo_close_path(cr); }, Color::hex(0x8A5A3A));
        }
    }
}

void cherryBlossom(cairo_t* cr, double x, double y, double s) {
    // The outline is a tenth of the size but at most 3: a blossom of size 10 gets a width of 1,
    // and one of size 80 gets 3.
    paint(cr, [&] { pathFlower(cr, x, y, s, 5, 0.3); }, styled(Color::hex(0xFFC2D8), std::min(3.0, s * 0.1)));
    fill(cr, [&] { pathCircle(cr, x, y, s * 0.2); }, Color::hex(0xFF7FA8));
}

void city(cairo_t* cr, int n, double w, double h) {
    Frame f = frameFor(w, h);
    // Lowers the ground line from the value chosen by frameFor to 0.78 of the height, giving
    // landmarks more room. It has to happen before any drawing, since sky and ground read it.
    f.horizon = h * 0.78;
    const double u = f.u;
    // Landmarks come before ground so that it trims their feet. The bus is drawn after it because
    // it stands on the road, and the blossoms come last to float in front of the scene. Numbers
    // outside 0 to 3 select the last scene.
    switch (n) {
    case 0:
        sky(cr, f, Color::hex(0xFFB8D0), Color::hex(0xFFE8C8));
        cloud(cr, w * 0.1, h * 0.2, 28 * u);
        eiffel(cr, w / 2, f.horizon, f.horizon * 0.9, Color::hex(0x9A6A8A));
        ground(cr, f, Color::hex(0x9ADE8A), Color::hex(0x6AB85A));
        break;
    case 1:
        sky(cr, f, Color::hex(0xA8C8F0), Color::hex(0xE0ECFF));
        cloud(cr, w * 0.62, h * 0.16, 30 * u);
        bigBen(cr, w * 0.32, f.horizon, f.horizon * 0.62, u);
        ground(cr, f, Color::hex(0xB0B8C8), Color::hex(0x8A92A8));
        bus(cr, w * 0.52, f.horizon + 12 * u, u);
        break;
    case 2:
        sky(cr, f, Color::hex(0xFFB87A), Color::hex(0xFFE0A8));
        for (int i = 0; i < 7; ++i) {
            // The remainder makes the skyline uneven in a repeatable way: the first heights are
            // 90, 127, 164 and 91 u. The houses stand behind the statue, which is drawn next.
            building(cr, w * 0.36 + i * 36 * u, f.horizon, 32 * u, (90 + (i * 37) % 110) * u, Color::hex(0x7A7AB8), Color{0, 0, 0, 0}, u);
        }
        liberty(cr, w * 0.2, f.horizon, f.horizon * 0.9, u);
        ground(cr, f, Color::hex(0x5AA8D8), Color::hex(0x3A7AB8));
        break;
    case 3:
        sky(cr, f, Color::hex(0xFFD0E0), Color::hex(0xFFF4E8));
        fuji(cr, w * 0.6, f.horizon, w * 0.8, f.horizon * 0.6, u);
        pagoda(cr, w * 0.24, f.horizon, u);
        ground(cr, f, Color::hex(0x9ADE8A), Color::hex(0x6AB85A));
        for (int i = 0; i < 9; ++i) {
            cherryBlossom(cr, std::fmod(i * 0.618034 + 0.05, 1.0) * w, std::fmod(i * 0.381966 + 0.1, 1.0) * h * 0.5, (8 + i % 3 * 3) * u);
        }
        break;
    default:
        sky(cr, f, Color::hex(0x8FD0FF), Color::hex(0xFFF0D0));
        colosseum(cr, w * 0.5, f.horizon, w * 0.62, f.horizon * 0.5, u);
        for (int side = -1; side <= 1; side += 2) {
            const double x = w / 2 + side * w * 0.4;
            paint(cr, [&] { pathEllipse(cr, x, f.horizon - 50 * u, 14 * u, 52 * u); }, styled(Color::hex(0x2E7A4A), 2 * u));
        }
        ground(cr, f, Color::hex(0xE8D8A8), Color::hex(0xC8B080));
        break;
    }
}

void cityCard(cairo_t* cr, int n, double w, double h) {
    // As in mapCard, the clip is released before the border so the line keeps its full width.
    cairo_save(cr);
    cairo_new_path(cr);
    pathRoundRect(cr, 6, 6, w - 12, h - 12, 32);
    cairo_clip(cr);
    city(cr, n, w, h);
    cairo_restore(cr);
    stroke(cr, [&] { pathRoundRect(cr, 6, 6, w - 12, h - 12, 32); }, palette::white, 8);
}

// ---- City souvenirs ----------------------------------------------------------------------

void souvenir(cairo_t* cr, int city, int k, double s) {
    // c is the middle of the square picture, and both coordinates start from it.
    const double c = s / 2;
    static const std::uint32_t badges[] = {0xFFD6E6, 0xD6E4FF, 0xFFE8C8, 0xFFE0EC, 0xFFF0C8};
    Style badge = styled(Color::hex(badges[city % 5]), 6, 0.3);
    badge.line = palette::white;
    paint(cr, [&] { pathCircle(cr, c, c, s * 0.46); }, badge);
    // The badge has a white outline 6 wide; this thinner ring runs along the middle of it and
    // leaves white on both sides.
    stroke(cr, [&] { pathCircle(cr, c, c, s * 0.46); }, Color::hex(badges[city % 5]).darker(0.35), 3);
    // One unit is one pixel on the 256-pixel picture, so the numbers below can be read as
    // distances from the centre.
    const double u = s / 256;
    // Each city owns three consecutive cases, so k must stay within 0 to 2: city 3 with k = 2 is
    // case 11, the blossom, and a k of 3 would show the next city's first item. City 4 with k = 2
    // gives 14, which is handled by the default.
    switch (city * 3 + k) {
    case 0:  // croissant
        paint(cr, [&] { pathSmooth(cr, {{c - 70 * u, c + 20 * u}, {c - 40 * u, c - 40 * u}, {c, c - 50 * u}, {c + 40 * u, c - 40 * u}, {c + 70 * u, c + 20 * u}, {c + 30 * u, c}, {c, c + 6 * u}, {c - 30 * u, c}}, true, 0.7); }, styled(Color::hex(0xE8A050), 3 * u));
        for (int i = -1; i <= 1; ++i) {
            stroke(cr, [&] { cairo_move_to(cr, c + i * 24 * u, c - 40 * u); cairo_line_to(cr, c + i * 16 * u, c + 2 * u); }, Color::hex(0xB06A2A), 3 * u);
        }
        break;
    case 1:  // macarons
        // Stacked from the bottom up at 36 u, the height of one ellipse, so each piece touches the
        // one below.
        for (int i = 0; i < 3; ++i) {
            const Color col = Color::hex(i == 0 ? 0xFF9AC8 : i == 1 ? 0xA8E6CF : 0xC8A6FF);
            const double y = c + 40 * u - i * 36 * u;
            paint(cr, [&] { pathEllipse(cr, c, y, 56 * u, 18 * u); }, styled(col, 3 * u));
            fill(cr, [&] { pathRoundRect(cr, c - 52 * u, y - 4 * u, 104 * u, 8 * u, 4 * u); }, palette::white);
        }
        break;
    case 2:  // beret
        paint(cr, [&] { pathEllipse(cr, c, c, 80 * u, 40 * u); }, styled(Color::hex(0x2A2233), 3 * u, 0.5));
        stroke(cr, [&] { cairo_move_to(cr, c, c - 40 * u); cairo_line_to(cr, c + 4 * u, c - 56 * u); }, Color::hex(0x2A2233), 6 * u);
        break;
    case 3:  // teacup
        paint(cr, [&] { pathSmooth(cr, {{c - 56 * u, c - 30 * u}, {c + 56 * u, c - 30 * u}, {c + 40 * u, c + 40 * u}, {c - 40 * u, c + 40 * u}}, true, 0.3); }, patterned(palette::white, {PatternKind::Dots, Color::hex(0x4F7AD8), palette::white, 0.7 * u}, 3 * u));
        stroke(cr, [&] { cairo_arc(cr, c + 58 * u, c, 18 * u, -M_PI / 2, M_PI / 2); }, Color::hex(0x9AA3B5), 6 * u);
        paint(cr, [&] { pathEllipse(cr, c, c + 46 * u, 76 * u, 12 * u); }, styled(palette::white, 3 * u));
        break;
    case 4:  // umbrella
        paint(cr, [&] { cairo_move_to(cr, c - 76 * u, c); cairo_curve_to(cr, c - 70 * u, c - 70 * u, c + 70 * u, c - 70 * u, c + 76 * u, c); cairo_close_path(cr); }, styled(Color::hex(0x4F7AD8), 3 * u));
        stroke(cr, [&] { cairo_move_to(cr, c, c); cairo_line_to(cr, c, c + 60 * u); cairo_arc_negative(cr, c - 12 * u, c + 60 * u, 12 * u, 0, M_PI); }, Color::hex(0x3A2340), 6 * u);
        break;
    case 5:  // crown
        icon::category(cr, 6, c, c, 150 * u);
        break;
    // The outline dips at the top and bottom of the centre line, which the fairly high tension
    // rounds into lobes.
    case 6:  // apple
        paint(cr, [&] { pathSmooth(cr, {{c, c - 40 * u}, {c + 50 * u, c - 50 * u}, {c + 60 * u, c + 10 * u}, {c + 30 * u, c + 60 * u}, {c, c + 50 * u}, {c - 30 * u, c + 60 * u}, {c - 60 * u, c + 10 * u}, {c - 50 * u, c - 50 * u}}, true, 0.8); }, styled(Color::hex(0xE8384F), 3 * u, 0.8));
        paint(cr, [&] { pathEllipse(cr, c + 18 * u, c - 58 * u, 18 * u, 8 * u); }, styled(Color::hex(0x5CC25C), 2 * u));
        break;
    case 7:  // taxi
        paint(cr, [&] { pathRoundRect(cr, c - 80 * u, c - 10 * u, 160 * u, 50 * u, 14 * u); pathRoundRect(cr, c - 46 * u, c - 44 * u, 92 * u, 40 * u, 12 * u); }, styled(Color::hex(0xFFD23F), 3 * u));
        fill(cr, [&] { pathRoundRect(cr, c - 38 * u, c - 38 * u, 34 * u, 26 * u, 6 * u); pathRoundRect(cr, c + 4 * u, c - 38 * u, 34 * u, 26 * u, 6 * u); }, Color::hex(0xCFEFFF));
        paint(cr, [&] { pathCircle(cr, c - 46 * u, c + 42 * u, 16 * u); pathCircle(cr, c + 46 * u, c + 42 * u, 16 * u); }, styled(Color::hex(0x2A2233), 3 * u));
        break;
    case 8:  // star
        icon::star(cr, c, c, 150 * u, Color::hex(0xFFD23F));
        break;
    case 9:  // sushi
        paint(cr, [&] { pathRoundRect(cr, c - 70 * u, c - 10 * u, 140 * u, 50 * u, 20 * u); }, styled(palette::white, 3 * u, 0.4));
        paint(cr, [&] { pathSmooth(cr, {{c - 76 * u, c - 4 * u}, {c - 40 * u, c - 44 * u}, {c + 60 * u, c - 40 * u}, {c + 80 * u, c - 4 * u}}, true, 0.6); }, patterned(Color::hex(0xFF8F5A), {PatternKind::StripesDiag, palette::white.withAlpha(0.6), palette::white, 0.6 * u}, 3 * u));
        // The band is drawn last so that it wraps over both the topping and the rice.
        fill(cr, [&] { cairo_rectangle(cr, c - 12 * u, c - 30 * u, 24 * u, 70 * u); }, Color::hex(0x2A3A2A));
        break;
    case 10:  // paper lantern
        paint(cr, [&] { pathEllipse(cr, c, c, 56 * u, 70 * u); }, styled(Color::hex(0xE8384F), 3 * u, 0.7));
        for (int i = -1; i <= 1; ++i) {
            stroke(cr, [&] { cairo_move_to(cr, c - 52 * u, c + i * 24 * u); cairo_curve_to(cr, c - 20 * u, c + i * 24 * u + 6 * u, c + 20 * u, c + i * 24 * u + 6 * u, c + 52 * u, c + i * 24 * u); }, Color::hex(0xA01830), 3 * u);
        }
        paint(cr, [&] { pathRoundRect(cr, c - 30 * u, c - 80 * u, 60 * u, 16 * u, 4 * u); pathRoundRect(cr, c - 30 * u, c + 64 * u, 60 * u, 16 * u, 4 * u); }, styled(Color::hex(0x3A2A2A), 2 * u));
        break;
    case 11:  // blossom
        cherryBlossom(cr, c, c, 80 * u);
        break;
    case 12:  // pizza slice
        paint(cr, [&] { pathPolygon(cr, {{c - 60 * u, c - 60 * u}, {c + 60 * u, c - 60 * u}, {c, c + 76 * u}}); }, styled(Color::hex(0xFFD23F), 3 * u));
        // The crust follows the slice and covers its straight upper edge.
        paint(cr, [&] { pathRoundRect(cr, c - 68 * u, c - 74 * u, 136 * u, 22 * u, 10 * u); }, styled(Color::hex(0xE0A050), 3 * u));
        fill(cr, [&] { pathCircle(cr, c - 20 * u, c - 28 * u, 10 * u); pathCircle(cr, c + 18 * u, c - 18 * u, 10 * u); pathCircle(cr, c, c + 20 * u, 9 * u); }, Color::hex(0xE8384F));
        break;
    case 13:  // gelato
        paint(cr, [&] { pathPolygon(cr, {{c - 40 * u, c - 10 * u}, {c + 40 * u, c - 10 * u}, {c, c + 86 * u}}); }, patterned(Color::hex(0xE8B070), {PatternKind::Gingham, Color::hex(0xB07A3A), palette::white, 0.6 * u}, 3 * u));
        // The scoops reach 16 u and 10 u below the rim of the cone and are drawn over it, so they
        // seem to sit in front. The second overlaps the first.
        paint(cr, [&] { pathCircle(cr, c - 18 * u, c - 24 * u, 30 * u); }, styled(Color::hex(0xA8E6CF), 3 * u));
        paint(cr, [&] { pathCircle(cr, c + 18 * u, c - 30 * u, 30 * u); }, styled(Color::hex(0xFF9AC8), 3 * u));
        break;
    default:  // column
        paint(cr, [&] { pathRoundRect(cr, c - 30 * u, c - 60 * u, 60 * u, 130 * u, 4 * u); }, styled(Color::hex(0xF4EAD8), 3 * u, 0.6));
        // The grooves are drawn before the top and bottom slabs; the lower slab covers their last
        // 2 u.
        for (int i = -1; i <= 1; ++i) {
            stroke(cr, [&] { cairo_move_to(cr, c + i * 14 * u, c - 56 * u); cairo_line_to(cr, c + i * 14 * u, c + 66 * u); }, Color::hex(0xC8B89A), 3 * u);
        }
        paint(cr, [&] { pathRoundRect(cr, c - 44 * u, c - 76 * u, 88 * u, 20 * u, 4 * u); pathRoundRect(cr, c - 44 * u, c + 64 * u, 88 * u, 20 * u, 4 * u); }, styled(Color::hex(0xE8DCC0), 3 * u));
        break;
    }
}

}  // namespace

// Appends to `out` without drawing anything; the work happens when a picture's callback is given a
// canvas. Each location is registered twice, as a card and as a portrait background, and each city
// brings its card followed by its souvenirs. The names are built from the indices, so reordering
// the scene cases changes what an existing name shows.
void addSceneryPictures(std::vector<Picture>& out) {
    for (int n = 0; n < locationCount; ++n) {
        // The index is captured by value because the callback outlives the loop variable. It reads
        // the size from the canvas, so the dimensions given here are stated once.
        out.push_back({"Maps/" + std::to_string(n), 512, 320, [n](Canvas& c) { mapCard(c.cr(), n, c.width(), c.height()); }});
    }
    for (int n = 0; n < locationCount; ++n) {
        out.push_back({"BG/" + std::to_string(n), 540, 960, [n](Canvas& c) { location(c.cr(), n, c.width(), c.height()); }});
    }
    for (int n = 0; n < cityCount; ++n) {
        out.push_back({"City/" + std::to_string(n), 512, 384, [n](Canvas& c) { cityCard(c.cr(), n, c.width(), c.height()); }});
        for (int k = 0; k < cityGroupSize; ++k) {
            // Both indices are needed to choose the item, and the square picture's width serves as
            // its size.
            out.push_back({"CityGroup/" + std::to_string(n) + "/" + std::to_string(k), 256, 256,
                           [n, k](Canvas& c) { souvenir(c.cr(), n, k, c.width()); }});
        }
    }
}

}  // namespace art
