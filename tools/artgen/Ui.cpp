/*
 * Draws the game's interface art with cairo and registers it as a list of named pictures. The
 * helpers in the unnamed namespace paint motifs into a box given by its width and height, and
 * addUiPictures binds them to resource paths and pixel sizes. Nothing is painted while the list is
 * built: an entry holds a closure that runs when its picture is rendered. Painting goes back to
 * front, so the order of calls decides what covers what. The wheel and its single slices share one
 * colour table, and the bar and its single zones share another along with the multipliers, which
 * keeps the assembled and the separate pictures alike.
 */
#include "Ui.h"

#include "Icons.h"
#include "Lettering.h"
#include "Paint.h"
#include "Paths.h"

#include <cmath>
#include <string>

namespace art {

namespace {

// The colours of one candy button: top and bottom are the ends of the body's gradient, while
// border serves both the lip and the outline. Tones are initialised by position and all three
// fields have the same type, so reordering them would recolour every button without a compile
// error.
struct Tone {
    Color top, bottom, border;
};

const Tone kPink{Color::hex(0xFF8FC4), Color::hex(0xF2428C), Color::hex(0xA0205A)};
const Tone kTeal{Color::hex(0x7FE8D8), Color::hex(0x1FB0A8), Color::hex(0x0E6E6A)};
const Tone kGreen{Color::hex(0xA8F07A), Color::hex(0x3CC45A), Color::hex(0x1E7A34)};
const Tone kPurple{Color::hex(0xC8A6FF), Color::hex(0x8A4FD8), Color::hex(0x4E2496)};
const Tone kRed{Color::hex(0xFF8F8F), Color::hex(0xE8384F), Color::hex(0x8A1430)};
const Tone kGold{Color::hex(0xFFE58A), Color::hex(0xFFB02E), Color::hex(0x9A5A10)};

// A glossy candy button: a darker lip underneath, a gradient body and a highlight band.
void candy(cairo_t* cr, double x, double y, double w, double h, double r, const Tone& t) {
    // The lip takes its height out of h, so body and lip together still fill exactly y to y + h.
    // For "UI/btnPrimary" h is 148, which gives a lip of 11.84 and a body 136.16 high.
    const double lip = h * 0.08;
    fill(cr, [&] { pathRoundRect(cr, x, y + lip, w, h - lip, r); }, t.border);
    // The gradient steps call cairo directly, so they clear the path themselves; a leftover path
    // would otherwise be filled along with the button.
    cairo_new_path(cr);
    pathRoundRect(cr, x, y, w, h - lip, r);
    setLinear(cr, 0, y, t.top, 0, y + h - lip, t.bottom);
    cairo_fill(cr);
    // The outline grows with the button but never gets thinner than 3: at h 148 it is 5.92 wide,
    // and below h 75 the minimum takes over.
    stroke(cr, [&] { pathRoundRect(cr, x, y, w, h - lip, r); }, t.border, std::max(3.0, h * 0.04));
    cairo_new_path(cr);
    // The highlight is drawn last, over the body's upper part, and is inset by 0.35 r on each side
    // to stay clear of the rounded corners. Its white fades from 0.6 to 0.05 alpha, so the lower
    // edge melts into the body.
    pathRoundRect(cr, x + r * 0.35, y + h * 0.08, w - r * 0.7, (h - lip) * 0.38, r * 0.6);
    setLinear(cr, 0, y + h * 0.08, palette::white.withAlpha(0.6), 0, y + h * 0.45, palette::white.withAlpha(0.05));
    cairo_fill(cr);
}

// The box is 0.9 s square, but the lip takes 0.072 s of it, which leaves a body 0.828 s high whose
// centre lies at 0.05 s + 0.414 s = 0.464 s. That is why icons on round buttons are placed at
// about 0.46 of the width rather than at half.
void roundCandy(cairo_t* cr, double s, const Tone& t) { candy(cr, s * 0.05, s * 0.05, s * 0.9, s * 0.9, s * 0.45, t); }

// Margins here are fixed pixels, not fractions, so the frame looks the same on panels of different
// sizes. The translucent shadow comes first and reaches 12 pixels below the body and 4 beyond it
// on each side.
void panelCard(cairo_t* cr, double w, double h, Color body, Color border) {
    fill(cr, [&] { pathRoundRect(cr, 6, 14, w - 12, h - 18, 48); }, Color{0.2, 0.05, 0.25, 0.25});
    Style s;
    s.fill = palette::white;
    s.fill2 = body;
    s.gradient = true;
    s.line = border;
    s.lineWidth = 8;
    s.shade = 0;
    s.pattern = Pattern{PatternKind::Dots, body.darker(0.1).withAlpha(0.25), palette::white, 1.4};
    paint(cr, [&] { pathRoundRect(cr, 10, 6, w - 20, h - 22, 44); }, s);
    // The light inner line runs 16 pixels inside the body's edge on all four sides; a change to
    // the body's rectangle has to be repeated here to keep that distance.
    stroke(cr, [&] { pathRoundRect(cr, 26, 22, w - 52, h - 54, 32); }, palette::white.withAlpha(0.85), 4);
}

// Paints either the empty trough or the filling. Both use the same inner rectangle, 6 pixels in
// from the edges, so two pictures of equal size line up when laid over each other. At h 48 the
// inner radius is 18, half of the inner height of 36, which makes the ends full half circles.
void slider(cairo_t* cr, double w, double h, bool filled) {
    const double r = h / 2 - 2;
    if (!filled) {
        fill(cr, [&] { pathRoundRect(cr, 2, 2, w - 4, h - 4, r); }, Color::hex(0x5A2A6A));
        fill(cr, [&] { pathRoundRect(cr, 6, 6, w - 12, h - 12, r - 4); }, Color::hex(0x3A1A48));
        return;
    }
    cairo_new_path(cr);
    pathRoundRect(cr, 6, 6, w - 12, h - 12, r - 4);
    setLinear(cr, 0, 6, Color::hex(0xFFE066), 0, h - 6, Color::hex(0xFF8F2E));
    cairo_fill(cr);
    // The stripes span the full height and run past both ends, so they are clipped to the pill. A
    // cairo clip can only be narrowed, so the save and restore pair is what lifts it again for
    // later drawing.
    cairo_save(cr);
    cairo_new_path(cr);
    pathRoundRect(cr, 6, 6, w - 12, h - 12, r - 4);
    cairo_clip(cr);
    // Stripes lean right by half of h and repeat every 0.9 h. Starting left of the picture lets
    // one enter partway: at h 48 the second starts at -4.8 on the bottom edge and reaches 19.2 to
    // 38.4 on the top edge, so the left end is striped too.
    for (double x = -h; x < w; x += h * 0.9) {
        fill(cr, [&] { pathPolygon(cr, {{x, h}, {x + h * 0.4, h}, {x + h * 0.9, 0}, {x + h * 0.5, 0}}); }, palette::white.withAlpha(0.22));
    }
    fill(cr, [&] { pathRoundRect(cr, 14, 9, w - 28, h * 0.26, h * 0.13); }, palette::white.withAlpha(0.45));
    cairo_restore(cr);
}

// ---- The wheel ---------------------------------------------------------------------------

const std::uint32_t kWheelColours[] = {0xFF6FA8, 0xFFD23F, 0x5CCFB0, 0x8A6CF0, 0xFF8F4F, 0x4FB3E8, 0xFF5C7A, 0x7ED957};

// Angles are in radians and, with y pointing down, grow clockwise from the right. Because the
// centre is the current point, cairo_arc first adds a straight line to the start of the arc, and
// closing the path adds the other straight side.
void wedge(cairo_t* cr, double cx, double cy, double r, double a0, double a1, Color c) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_close_path(cr);
    setRadial(cr, cx, cy, r, c.lighter(0.35), c);
    // The path is preserved because the white outline strokes the same shape; a plain cairo_fill
    // would clear it and leave nothing to stroke.
    cairo_fill_preserve(cr);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, r * 0.015);
    cairo_stroke(cr);
}

// The prize drawn inside section i: gems, tickets and trophies in turn.
void prize(cairo_t* cr, int i, double x, double y, double s) {
    // The default case draws two smaller gems, the second overlapping the first. Over eight
    // sections the cycle runs twice, so sections 3 and 7 get the pair.
    switch (i % 4) {
    case 0: icon::gem(cr, x, y, s); break;
    case 1: icon::ticket(cr, x, y, s); break;
    case 2: icon::trophy(cr, x, y, s); break;
    default: icon::gem(cr, x - s * 0.18, y + s * 0.1, s * 0.7); icon::gem(cr, x + s * 0.18, y - s * 0.06, s * 0.7); break;
    }
}

// Layers go shadow, golden rim, sections with their prizes, then bulbs. The rim is a full disc
// whose middle the sections cover, leaving a ring 18 pixels wide. At size 800 the sections' radius
// is 376 and the rim's 394, just inside the half width of 400.
void wheel(cairo_t* cr, double size) {
    const double c = size / 2, r = size * 0.47;
    fill(cr, [&] { pathCircle(cr, c, c + 8, r + 18); }, Color{0.2, 0.05, 0.25, 0.25});
    cairo_new_path(cr);
    pathCircle(cr, c, c, r + 18);
    setLinear(cr, 0, c - r, Color::hex(0xFFE58A), 0, c + r, Color::hex(0xE89A1E));
    cairo_fill(cr);
    stroke(cr, [&] { pathCircle(cr, c, c, r + 18); }, Color::hex(0x9A5A10), 5);
    for (int i = 0; i < 8; ++i) {
        // Section i is centred on -(90 + 45 i) degrees so that section 0 sits at the top.
        const double mid = -M_PI / 2 + i * M_PI / 4;
        // Each wedge reaches 22.5 degrees to either side of mid, so eight of them close the
        // circle. Since y points down, mid grows clockwise: section 1 lies at -45 degrees, the
        // upper right, and section 2 at 0 degrees, the right.
        wedge(cr, c, c, r, mid - M_PI / 8, mid + M_PI / 8, Color::hex(kWheelColours[i]));
        prize(cr, i, c + std::cos(mid) * r * 0.64, c + std::sin(mid) * r * 0.64, r * 0.3);
    }
    // Sixteen bulbs stand 22.5 degrees apart at r + 9, the middle of the 18 pixel rim, in two
    // alternating colours.
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        Style bulb = styled(i % 2 ? Color::hex(0xFFF6C8) : palette::white, 2);
        bulb.gloss = 0.8;
        paint(cr, [&] { pathCircle(cr, c + std::cos(a) * (r + 9), c + std::sin(a) * (r + 9), 7); }, bulb);
    }
}

// Draws a single section pointing up, from -112.5 to -67.5 degrees, with its tip at the centre of
// the picture. Turning the picture about its middle by 45 degrees times i therefore brings it to
// the place section i has on the wheel.
void section(cairo_t* cr, double size, int i) {
    const double c = size / 2, r = size * 0.48;
    wedge(cr, c, c, r, -M_PI / 2 - M_PI / 8, -M_PI / 2 + M_PI / 8, Color::hex(kWheelColours[i % 8]));
}

// ---- Reward bar --------------------------------------------------------------------------

const std::uint32_t kZoneColours[] = {0x7FC8FF, 0x7ED957, 0xFFD23F, 0xFF5C7A, 0xFFD23F, 0x7ED957, 0x7FC8FF};
// Runs parallel to kZoneColours: entry z of both tables describes the same zone. The two must keep
// the same length of seven, which the loops over zones write out as a plain number.
const int kZoneMultiplier[] = {2, 3, 4, 5, 4, 3, 2};

// Requires z from 0 to 6, as it indexes both zone tables without a check.
void zone(cairo_t* cr, double w, double h, int z) {
    const Color c = Color::hex(kZoneColours[z]);
    cairo_new_path(cr);
    pathRoundRect(cr, 3, 3, w - 6, h - 6, 14);
    setLinear(cr, 0, 0, c.lighter(0.3), 0, h, c);
    cairo_fill(cr);
    stroke(cr, [&] { pathRoundRect(cr, 3, 3, w - 6, h - 6, 14); }, c.darker(0.5), 4);
    Lettering l;
    l.height = h * 0.42;
    l.fill = palette::white;
    l.outline = c.darker(0.6);
    const std::string label = "x" + std::to_string(kZoneMultiplier[z]);
    drawText(cr, label, w / 2, h / 2, l);
}

void bar(cairo_t* cr, double w, double h) {
    fill(cr, [&] { pathRoundRect(cr, 4, 10, w - 8, h - 12, h / 2 - 6); }, Color{0.2, 0.05, 0.25, 0.3});
    fill(cr, [&] { pathRoundRect(cr, 4, 4, w - 8, h - 12, h / 2 - 6); }, Color::hex(0x6A2A7A));
    fill(cr, [&] { pathRoundRect(cr, 12, 12, w - 24, h - 28, h / 2 - 12); }, Color::hex(0x3A1A48));
    // Twenty pixels are kept free at each end and the rest is split evenly: at w 900 a zone is 860
    // / 7, about 122.86 wide. Zone 3 starts near 388.57 and its middle falls on 450, so the
    // highest multiplier sits at the exact centre of the bar.
    const double zw = (w - 40) / 7;
    for (int z = 0; z < 7; ++z) {
        const Color c = Color::hex(kZoneColours[z]);
        // Tiles are 4 pixels narrower than their share and shifted by 2, which leaves a dark gap
        // of 4 between neighbours.
        fill(cr, [&] { pathRoundRect(cr, 20 + z * zw + 2, 18, zw - 4, h - 40, 10); }, c);
        fill(cr, [&] { pathRoundRect(cr, 20 + z * zw + 6, 22, zw - 12, (h - 40) * 0.35, 8); }, palette::white.withAlpha(0.35));
        Lettering l;
        l.height = (h - 40) * 0.5;
        l.outline = c.darker(0.6);
        // A shadow colour with zero alpha leaves no visible shadow on the small labels.
        l.shadow = Color{0, 0, 0, 0};
        drawText(cr, "x" + std::to_string(kZoneMultiplier[z]), 20 + z * zw + zw / 2, 18 + (h - 40) / 2, l);
    }
}

void marker(cairo_t* cr, double w, double h) {
    Style s = styled(palette::white, 4);
    s.line = Color::hex(0x6A2A7A);
    s.gloss = 0.4;
    // The first point is the tip at the bottom centre, so the marker points down at whatever lies
    // beneath it.
    paint(cr, [&] { pathSmooth(cr, {{w / 2, h - 6}, {w - 8, h * 0.45}, {w - 8, 10}, {8, 10}, {8, h * 0.45}}, true, 0.3); }, s);
    icon::heart(cr, w / 2, h * 0.32, w * 0.5, Color::hex(0xFF4F8A));
}

// ---- Versus, notices and splash ----------------------------------------------------------

void rays(cairo_t* cr, double cx, double cy, double r, int count, Color c) {
    for (int i = 0; i < count; ++i) {
        const double a0 = i * 2 * M_PI / count, a1 = a0 + M_PI / count;
        fill(cr, [&] { cairo_move_to(cr, cx, cy); cairo_arc(cr, cx, cy, r, a0, a1); cairo_close_path(cr); }, c);
    }
}

void sparkleField(cairo_t* cr, double w, double h, int count, double size, Color c) {
    for (int i = 0; i < count; ++i) {
        // A fixed scatter (golden-angle steps), so the field never changes between builds.
        const double fx = std::fmod(i * 0.618034 + 0.13, 1.0), fy = std::fmod(i * 0.381966 * 1.7 + 0.07, 1.0);
        // Sizes vary from 0.5 to just under 1.5 times size. For i 1 on a 540 by 960 picture with
        // size 10 the sparkle lands near x 403.9, y 690.6 and gets size 12.5.
        const double s = size * (0.5 + std::fmod(i * 0.7548, 1.0));
        // Every third mark is a heart, drawn larger but with 0.7 of the colour's own alpha.
        if (i % 3 == 0) {
            fill(cr, [&] { pathHeart(cr, fx * w, fy * h, s * 1.4); }, c.withAlpha(c.a * 0.7));
        } else {
            fill(cr, [&] { pathSparkle(cr, fx * w, fy * h, s); }, c);
        }
    }
}

// Two fields share a slanted edge from 0.58 h on the left to 0.42 h on the right. That edge passes
// through the middle of the picture, where the rays also start. The white line is stroked after
// both fields and the rays, so it covers the seam.
void versusBack(cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    pathPolygon(cr, {{0, 0}, {w, 0}, {w, h * 0.42}, {0, h * 0.58}});
    setLinear(cr, 0, 0, Color::hex(0xFF8FC4), 0, h * 0.6, Color::hex(0xE8307A));
    cairo_fill(cr);
    cairo_new_path(cr);
    pathPolygon(cr, {{0, h * 0.58}, {w, h * 0.42}, {w, h}, {0, h}});
    setLinear(cr, 0, h * 0.4, Color::hex(0x4F8FE8), 0, h, Color::hex(0x2A3A9A));
    cairo_fill(cr);
    cairo_save(cr);
    rays(cr, w / 2, h / 2, h, 24, palette::white.withAlpha(0.08));
    cairo_restore(cr);
    stroke(cr, [&] { cairo_move_to(cr, 0, h * 0.58); cairo_line_to(cr, w, h * 0.42); }, palette::white, 14);
    sparkleField(cr, w, h, 40, 10, palette::white.withAlpha(0.6));
}

void versusLogo(cairo_t* cr, double w, double h) {
    // A lightning flash behind the letters.
    Style bolt = styled(Color::hex(0xFFE066), 6);
    bolt.line = Color::hex(0x9A5A10);
    // The bolt has to come before the text, which is centred over it.
    paint(cr, [&] { pathPolygon(cr, {{w * 0.58, h * 0.04}, {w * 0.3, h * 0.55}, {w * 0.48, h * 0.55}, {w * 0.38, h * 0.96}, {w * 0.72, h * 0.4}, {w * 0.54, h * 0.4}}); }, bolt);
    Lettering l;
    l.height = h * 0.5;
    l.weight = 0.26;
    l.fill = Color::hex(0xFFFFFF);
    l.outline = Color::hex(0xC8206A);
    l.outlineWidth = h * 0.05;
    l.spacing = 0.08;
    drawText(cr, "VS", w / 2, h / 2, l);
}

void logo(cairo_t* cr, double w, double h) {
    Lettering top;
    top.height = h * 0.3;
    top.weight = 0.24;
    top.fill = Color::hex(0xFF6FB0);
    top.outline = Color::hex(0x7A1450);
    top.outlineWidth = h * 0.03;
    drawText(cr, "STYLE", w / 2, h * 0.3, top);
    // Copying the finished upper style carries over height, weight and outline width, so both
    // words match and just their colours differ. Set shared properties before this line.
    Lettering bottom = top;
    bottom.fill = Color::hex(0xFFD23F);
    bottom.outline = Color::hex(0x8A4A10);
    drawText(cr, "DUEL", w / 2, h * 0.7, bottom);
    icon::hanger(cr, w * 0.12, h * 0.72, h * 0.3, Color::hex(0xFFFFFF));
    icon::star(cr, w * 0.88, h * 0.26, h * 0.2, Color::hex(0xFFE066));
    fill(cr, [&] { pathSparkle(cr, w * 0.9, h * 0.62, h * 0.06); pathSparkle(cr, w * 0.08, h * 0.22, h * 0.05); }, palette::white);
}

void gradientBack(cairo_t* cr, double w, double h, Color top, Color bottom) {
    // cairo_paint needs no path: it covers the whole clip area with the current source, so the
    // background reaches all edges.
    setLinear(cr, 0, 0, top, 0, h, bottom);
    cairo_paint(cr);
    sparkleField(cr, w, h, 46, 9, palette::white.withAlpha(0.55));
}

// ---- Particles and decorations -----------------------------------------------------------

void soft(cairo_t* cr, double s) {
    // Alpha falls from full at the centre to 0 at s / 2, where the circle touches the picture's
    // sides, so the glow fades out before it could be cut off.
    setRadial(cr, s / 2, s / 2, s / 2, palette::white, palette::white.withAlpha(0));
    cairo_paint(cr);
}

// Draws decoration n, back to front; any number other than 0, 1 or 2 gives the gift box. Some
// offsets and line widths are fixed pixels, so the drawings don't scale perfectly to other sizes.
void deco(cairo_t* cr, int n, double w, double h) {
    switch (n) {
    case 0: {  // potted flower
        stroke(cr, [&] { cairo_move_to(cr, w / 2, h * 0.75); cairo_curve_to(cr, w / 2 - 6, h * 0.55, w / 2 + 6, h * 0.45, w / 2, h * 0.35); }, Color::hex(0x3C9A3C), 8);
        paint(cr, [&] { pathEllipse(cr, w / 2 - 26, h * 0.58, 24, 11); pathEllipse(cr, w / 2 + 26, h * 0.5, 24, 11); }, styled(Color::hex(0x6ED96E), 3));
        paint(cr, [&] { pathFlower(cr, w / 2, h * 0.3, w * 0.28, 6, 0.2); }, styled(Color::hex(0xFF8FB1), 3));
        paint(cr, [&] { pathCircle(cr, w / 2, h * 0.3, w * 0.1); }, styled(Color::hex(0xFFD23F), 2.5));
        // The pot comes last to hide the foot of the stem: at h 300 the stem starts at 225 and the
        // pot's rim lies at 216.
        paint(cr, [&] { pathPolygon(cr, {{w * 0.26, h * 0.72}, {w * 0.74, h * 0.72}, {w * 0.66, h * 0.97}, {w * 0.34, h * 0.97}}); }, styled(Color::hex(0xE8825A), 3));
        break;
    }
    case 1: {  // heart balloon
        stroke(cr, [&] { cairo_move_to(cr, w / 2, h * 0.6); cairo_curve_to(cr, w / 2 + 20, h * 0.75, w / 2 - 20, h * 0.85, w / 2, h * 0.98); }, Color::hex(0x9AA3B5), 3);
        Style s = styled(Color::hex(0xFF4F7A), 3.5);
        s.gloss = 0.9;
        paint(cr, [&] { pathHeart(cr, w / 2, h * 0.32, w * 0.86); }, s);
        // The knot spans 0.58 h to 0.63 h and covers the upper end of the string, which starts at
        // 0.6 h.
        paint(cr, [&] { pathPolygon(cr, {{w / 2, h * 0.58}, {w / 2 + 8, h * 0.63}, {w / 2 - 8, h * 0.63}}); }, styled(Color::hex(0xE8304F), 2));
        break;
    }
    case 2: {  // perfume bottle
        Style glass = styled(Color::hex(0xC8A6FF).withAlpha(0.9), 3.5);
        glass.gloss = 0.9;
        paint(cr, [&] { pathRoundRect(cr, w * 0.18, h * 0.36, w * 0.64, h * 0.58, w * 0.18); }, glass);
        fill(cr, [&] { pathRoundRect(cr, w * 0.24, h * 0.6, w * 0.52, h * 0.3, w * 0.12); }, Color::hex(0xFF8FC8, 0.6));
        paint(cr, [&] { pathRoundRect(cr, w * 0.4, h * 0.26, w * 0.2, h * 0.12, 4); }, styled(Color::hex(0xFFC93C), 3));
        paint(cr, [&] { pathSoftStar(cr, w / 2, h * 0.16, w * 0.18, w * 0.09, 5); }, styled(Color::hex(0xFF8FC8), 3));
        break;
    }
    default: {  // gift box
        paint(cr, [&] { pathRoundRect(cr, w * 0.12, h * 0.4, w * 0.76, h * 0.56, 10); }, patterned(Color::hex(0x5CCFB0), {PatternKind::Dots, palette::white.withAlpha(0.6), palette::white, 1}, 3.5));
        paint(cr, [&] { pathRoundRect(cr, w * 0.06, h * 0.3, w * 0.88, h * 0.14, 8); }, styled(Color::hex(0x4FB8A0), 3.5));
        // The ribbon is drawn after box and lid because it crosses both, from the lid's top at 0.3
        // h to the box's bottom at 0.96 h; the bow then covers its upper end.
        paint(cr, [&] { pathRoundRect(cr, w * 0.44, h * 0.3, w * 0.12, h * 0.66, 3); }, styled(Color::hex(0xFF5C8A), 3));
        paint(cr, [&] { pathEllipse(cr, w * 0.36, h * 0.24, w * 0.14, h * 0.08); pathEllipse(cr, w * 0.64, h * 0.24, w * 0.14, h * 0.08); }, styled(Color::hex(0xFF5C8A), 3));
        break;
    }
    }
}

}  // namespace

// Order within the list doesn't affect the drawings, since every entry paints on its own canvas.
// The path is the picture's identity: it becomes the file name and must be unique, or one picture
// would overwrite another.
void addUiPictures(std::vector<Picture>& out) {
    auto add = [&](std::string path, int w, int h, std::function<void(cairo_t*, double, double)> draw) {
        // The closure outlives this call, so draw, w and h are captured by value; references to
        // them would dangle by the time the picture is rendered.
        out.push_back({std::move(path), w, h, [draw, w, h](Canvas& c) { draw(c.cr(), w, h); }});
    };

    add("UI/takeoff", 256, 256, [](cairo_t* cr, double w, double) {
        candy(cr, 10, 10, w - 20, w - 24, w * 0.16, Tone{Color::hex(0xFFFFFF), Color::hex(0xFFE3EE), Color::hex(0xD08AA8)});
        icon::hanger(cr, w / 2, w * 0.5, w * 0.52, Color::hex(0xB8C0D0));
        // The cairo_move_to starts a new sub-path, so no line joins ring and bar. The bar's ends
        // lie 0.21 w off centre both ways, about 0.3 w along the diagonal, which puts them on the
        // ring.
        stroke(cr, [&] { pathCircle(cr, w / 2, w * 0.48, w * 0.3); cairo_move_to(cr, w / 2 - w * 0.21, w * 0.48 - w * 0.21); cairo_line_to(cr, w / 2 + w * 0.21, w * 0.48 + w * 0.21); }, Color::hex(0xE8384F), w * 0.06);
    });
    add("UI/select", 256, 256, [](cairo_t* cr, double w, double) {
        cairo_new_path(cr);
        // Uses the same rectangle and corner radius as "UI/itemCard", so swapping one background
        // for the other doesn't shift the button's edge. Change both together.
        pathRoundRect(cr, 6, 6, w - 12, w - 16, w * 0.17);
        setLinear(cr, 0, 0, Color::hex(0xFFF3A0), 0, w, Color::hex(0xFF9AC8));
        cairo_fill(cr);
        stroke(cr, [&] { pathRoundRect(cr, 6, 6, w - 12, w - 16, w * 0.17); }, Color::hex(0xF2428C), 9);
        stroke(cr, [&] { pathRoundRect(cr, 18, 18, w - 36, w - 40, w * 0.13); }, palette::white, 4);
        fill(cr, [&] { pathSparkle(cr, w * 0.2, w * 0.2, w * 0.07); pathSparkle(cr, w * 0.82, w * 0.8, w * 0.06); }, palette::white);
        paint(cr, [&] { pathCircle(cr, w * 0.82, w * 0.2, w * 0.1); }, styled(Color::hex(0x3CC45A), 4));
        stroke(cr, [&] { cairo_move_to(cr, w * 0.77, w * 0.2); cairo_line_to(cr, w * 0.81, w * 0.245); cairo_line_to(cr, w * 0.875, w * 0.16); }, palette::white, 6);
    });
    // The grid buttons' normal background; "UI/select" replaces it on the worn item. The item
    // picture on top should be inset by about a tenth so the background's rim shows around it.
    add("UI/itemCard", 256, 256, [](cairo_t* cr, double w, double) {
        cairo_new_path(cr);
        pathRoundRect(cr, 6, 6, w - 12, w - 16, w * 0.17);
        setLinear(cr, 0, 0, palette::white, 0, w, Color::hex(0xF4E8F8));
        cairo_fill(cr);
        stroke(cr, [&] { pathRoundRect(cr, 6, 6, w - 12, w - 16, w * 0.17); }, Color::hex(0xC8A8D8), 6);
    });
    add("UI/lock", 256, 256, [](cairo_t* cr, double w, double) {
        // At 0.55 alpha the plate darkens what lies beneath it without hiding it.
        fill(cr, [&] { pathRoundRect(cr, 8, 8, w - 16, w - 20, w * 0.16); }, Color{0.16, 0.08, 0.2, 0.55});
        icon::padlock(cr, w / 2, w * 0.5, w * 0.46, Color::hex(0xFFC93C));
    });
    add("UI/lockBadge", 96, 96, [](cairo_t* cr, double w, double) {
        paint(cr, [&] { pathCircle(cr, w / 2, w / 2, w * 0.44); }, styled(Color::hex(0x8A4FD8), 4));
        icon::padlock(cr, w / 2, w * 0.5, w * 0.5, Color::hex(0xFFC93C));
    });
    add("UI/gem", 128, 128, [](cairo_t* cr, double w, double) { icon::gem(cr, w / 2, w / 2, w * 0.9); });
    add("UI/ticket", 128, 128, [](cairo_t* cr, double w, double) { icon::ticket(cr, w / 2, w / 2, w * 0.92); });
    add("UI/trophy", 128, 128, [](cairo_t* cr, double w, double) { icon::trophy(cr, w / 2, w / 2 + 2, w * 0.92); });

    add("UI/btnPrimary", 480, 160, [](cairo_t* cr, double w, double h) { candy(cr, 6, 6, w - 12, h - 12, h * 0.4, kPink); });
    add("UI/btnSecondary", 480, 160, [](cairo_t* cr, double w, double h) { candy(cr, 6, 6, w - 12, h - 12, h * 0.4, kTeal); });
    add("UI/btnRound", 160, 160, [](cairo_t* cr, double w, double) { roundCandy(cr, w, kPurple); });
    add("UI/btnBack", 128, 128, [](cairo_t* cr, double w, double) {
        roundCandy(cr, w, kPurple);
        icon::arrowLeft(cr, w / 2, w * 0.46, w * 0.5, palette::white);
    });
    add("UI/btnPlay", 480, 180, [](cairo_t* cr, double w, double h) {
        candy(cr, 6, 6, w - 12, h - 12, h * 0.42, kGreen);
        // The play sign is placed by height, not width: its centre is at 99 of 480 pixels, which
        // leaves the right part of the button free.
        icon::play(cr, h * 0.55, h * 0.45, h * 0.46, palette::white);
    });
    // The round's Battle! button: a wide candy for its label, no picture of its own.
    add("UI/btnPreview", 420, 160, [](cairo_t* cr, double w, double h) { candy(cr, 6, 6, w - 12, h - 12, h * 0.42, kGold); });
    // Behind the open category on the bar.
    add("UI/catGlow", 160, 176, [](cairo_t* cr, double w, double h) {
        cairo_new_path(cr);
        pathRoundRect(cr, 6, 6, w - 12, h - 12, w * 0.2);
        setLinear(cr, 0, 0, Color::hex(0xFFF3A0), 0, h, Color::hex(0xFFB2D6));
        cairo_fill(cr);
        stroke(cr, [&] { pathRoundRect(cr, 6, 6, w - 12, h - 12, w * 0.2); }, Color::hex(0xF2428C), 7);
    });
    add("UI/btnPlus", 96, 96, [](cairo_t* cr, double w, double h) {
        paint(cr, [&] { pathCircle(cr, w / 2, h / 2, w * 0.42); }, styled(Color::hex(0x3CC45A), 4));
        stroke(cr, [&] { cairo_move_to(cr, w * 0.28, h / 2); cairo_line_to(cr, w * 0.72, h / 2); cairo_move_to(cr, w / 2, h * 0.28); cairo_line_to(cr, w / 2, h * 0.72); }, palette::white, w * 0.1);
    });
    add("UI/video", 128, 128, [](cairo_t* cr, double w, double h) {
        paint(cr, [&] { pathRoundRect(cr, w * 0.08, h * 0.18, w * 0.84, h * 0.64, w * 0.14); }, styled(palette::white, 4));
        icon::play(cr, w * 0.54, h * 0.5, h * 0.36, Color::hex(0x1FA39A));
    });
    add("UI/toggleDress", 160, 160, [](cairo_t* cr, double w, double) {
        roundCandy(cr, w, Tone{palette::white, Color::hex(0xFFD6E8), Color::hex(0xD05A8A)});
        // Category 0 belongs to the pink tabs and category 7 is the first of the purple ones, so
        // the two toggles use the same tones' split as the "UI/cat/" loop.
        icon::category(cr, 0, w / 2, w * 0.46, w * 0.56);
    });
    add("UI/toggleMakeup", 160, 160, [](cairo_t* cr, double w, double) {
        roundCandy(cr, w, Tone{palette::white, Color::hex(0xE8DCFF), Color::hex(0x7A4AC8)});
        icon::category(cr, 7, w / 2, w * 0.46, w * 0.56);
    });
    add("UI/btnClose", 112, 112, [](cairo_t* cr, double w, double) {
        roundCandy(cr, w, kRed);
        icon::cross(cr, w / 2, w * 0.46, w * 0.52, palette::white);
    });
    add("UI/btnSettings", 128, 128, [](cairo_t* cr, double w, double) {
        roundCandy(cr, w, kTeal);
        icon::gear(cr, w / 2, w * 0.46, w * 0.56, palette::white);
    });

    add("UI/panel", 720, 960, [](cairo_t* cr, double w, double h) { panelCard(cr, w, h, Color::hex(0xFFE3F0), Color::hex(0xD05A8A)); });
    add("UI/panelHeader", 720, 140, [](cairo_t* cr, double w, double h) {
        // Mirrors one ribbon tail to both sides: x is the outer edge and subtracting side times a
        // distance moves inward. The tails reach 110 pixels in while the candy starts at 70, so it
        // covers their inner 40 pixels and must be drawn after them.
        for (int side = -1; side <= 1; side += 2) {
            const double x = side < 0 ? 0 : w;
            fill(cr, [&] { pathPolygon(cr, {{x, h * 0.3}, {x - side * 110, h * 0.3}, {x - side * 110, h * 0.9}, {x, h * 0.9}, {x - side * 36, h * 0.6}}); }, Color::hex(0xC2307A));
        }
        candy(cr, 70, 6, w - 140, h - 16, 28, kPink);
    });
    add("UI/nameplate", 420, 110, [](cairo_t* cr, double w, double h) {
        candy(cr, 4, 4, w - 8, h - 8, h * 0.4, Tone{palette::white, Color::hex(0xF0E4FF), Color::hex(0x8A4FD8)});
    });
    add("UI/topbarPill", 320, 96, [](cairo_t* cr, double w, double h) {
        fill(cr, [&] { pathRoundRect(cr, 4, 8, w - 8, h - 12, h * 0.4); }, Color{0.2, 0.05, 0.25, 0.3});
        fill(cr, [&] { pathRoundRect(cr, 4, 4, w - 8, h - 14, h * 0.4); }, Color::hex(0x5A2A6A, 0.92));
        stroke(cr, [&] { pathRoundRect(cr, 4, 4, w - 8, h - 14, h * 0.4); }, Color::hex(0xFFC2E0), 4);
    });
    add("UI/scorePanel", 420, 180, [](cairo_t* cr, double w, double h) {
        candy(cr, 4, 4, w - 8, h - 8, 36, Tone{Color::hex(0xFFF6C8), Color::hex(0xFFD23F), Color::hex(0xB06A10)});
        fill(cr, [&] { pathRoundRect(cr, 30, 40, w - 60, h - 84, 24); }, Color::hex(0xFFFFFF, 0.75));
        icon::star(cr, 44, 40, 54, Color::hex(0xFF6FA8));
    });
    add("UI/sliderBack", 600, 48, [](cairo_t* cr, double w, double h) { slider(cr, w, h, false); });
    add("UI/sliderFill", 600, 48, [](cairo_t* cr, double w, double h) { slider(cr, w, h, true); });
    for (int c = 0; c <= 10; ++c) {
        // The loop variable is captured by value because the drawing runs after the loop has
        // ended. Tabs 0 to 6 get the pink tone and 7 to 10 the purple one.
        add("UI/cat/" + std::to_string(c), 128, 128, [c](cairo_t* cr, double w, double) {
            const Tone t = c < 7 ? Tone{palette::white, Color::hex(0xFFDCEB), Color::hex(0xD05A8A)}
                                 : Tone{palette::white, Color::hex(0xE8DCFF), Color::hex(0x7A4AC8)};
            roundCandy(cr, w, t);
            icon::category(cr, c, w / 2, w * 0.46, w * 0.52);
        });
    }
    add("UI/starOn", 128, 128, [](cairo_t* cr, double w, double) { icon::star(cr, w / 2, w / 2, w * 0.92, Color::hex(0xFFD23F)); });
    add("UI/starOff", 128, 128, [](cairo_t* cr, double w, double) {
        Style s = styled(Color::hex(0xD8D0E0), w * 0.05);
        s.line = Color::hex(0x9A90A8);
        paint(cr, [&] { pathSoftStar(cr, w / 2, w / 2 + w * 0.04, w * 0.46, w * 0.22, 5); }, s);
    });
    add("UI/white", 8, 8, [](cairo_t* cr, double, double) {
        setColor(cr, palette::white);
        cairo_paint(cr);
    });
    add("UI/privacyBack", 720, 960, [](cairo_t* cr, double w, double h) {
        panelCard(cr, w, h, Color::hex(0xDDF4F0), Color::hex(0x1FA39A));
        icon::shield(cr, w / 2, 150, 150);
    });
    add("UI/offlineBack", 720, 720, [](cairo_t* cr, double w, double h) {
        panelCard(cr, w, h, Color::hex(0xE3ECFF), Color::hex(0x4F6FD8));
        icon::wifiOff(cr, w / 2, 190, 200);
    });

    add("Wheel/wheel", 800, 800, [](cairo_t* cr, double w, double) { wheel(cr, w); });
    // The same drawing as "Wheel/slice/0": both ask for section 0.
    add("Wheel/section", 420, 420, [](cairo_t* cr, double w, double) { section(cr, w, 0); });
    for (int i = 0; i < 8; ++i) {
        add("Wheel/slice/" + std::to_string(i), 420, 420, [i](cairo_t* cr, double w, double) { section(cr, w, i); });
    }
    add("Wheel/pointer", 120, 160, [](cairo_t* cr, double w, double h) {
        Style s = styled(Color::hex(0xFF4F8A), 5);
        s.line = Color::hex(0x7A1450);
        s.gloss = 0.6;
        paint(cr, [&] { pathSmooth(cr, {{w / 2, h - 8}, {w - 10, h * 0.4}, {w / 2, 8}, {10, h * 0.4}}, true, 0.5); }, s);
        paint(cr, [&] { pathCircle(cr, w / 2, h * 0.38, w * 0.16); }, styled(Color::hex(0xFFE066), 3));
    });
    add("Wheel/center", 200, 200, [](cairo_t* cr, double w, double) {
        Style s = styled(Color::hex(0xFFC93C), 6);
        s.line = Color::hex(0x9A5A10);
        s.gloss = 0.7;
        paint(cr, [&] { pathCircle(cr, w / 2, w / 2, w * 0.44); }, s);
        icon::star(cr, w / 2, w / 2, w * 0.55, Color::hex(0xFF6FA8));
    });

    add("Bar/bar", 900, 140, [](cairo_t* cr, double w, double h) { bar(cr, w, h); });
    for (int z = 0; z < 7; ++z) {
        // Paths count from 1 while the tables count from 0, so "Bar/zone/4" is drawn with z 3 and
        // shows x5.
        add("Bar/zone/" + std::to_string(z + 1), 120, 100, [z](cairo_t* cr, double w, double h) { zone(cr, w, h, z); });
    }
    add("Bar/marker", 80, 150, [](cairo_t* cr, double w, double h) { marker(cr, w, h); });

    add("VS/vs", 512, 400, [](cairo_t* cr, double w, double h) { versusLogo(cr, w, h); });
    add("VS/back", 540, 960, [](cairo_t* cr, double w, double h) { versusBack(cr, w, h); });
    add("Splash/logo", 800, 400, [](cairo_t* cr, double w, double h) { logo(cr, w, h); });
    add("Splash/back", 540, 960, [](cairo_t* cr, double w, double h) { gradientBack(cr, w, h, Color::hex(0xFFB8DA), Color::hex(0xB89AFF)); });
    add("Splash/barBack", 600, 56, [](cairo_t* cr, double w, double h) { slider(cr, w, h, false); });
    add("Splash/barFill", 600, 56, [](cairo_t* cr, double w, double h) { slider(cr, w, h, true); });

    add("FX/sparkle", 64, 64, [](cairo_t* cr, double w, double) {
        cairo_save(cr);
        // The glow ends at 0.3 w, inside the sparkle's reach of 0.48 w, and is painted first so
        // that the sharp shape stays on top.
        setRadial(cr, w / 2, w / 2, w * 0.3, palette::white.withAlpha(0.8), palette::white.withAlpha(0));
        cairo_paint(cr);
        cairo_restore(cr);
        fill(cr, [&] { pathSparkle(cr, w / 2, w / 2, w * 0.48); }, palette::white);
    });
    add("FX/star", 64, 64, [](cairo_t* cr, double w, double) { fill(cr, [&] { pathSoftStar(cr, w / 2, w / 2 + 2, w * 0.46, w * 0.22, 5); }, palette::white); });
    add("FX/heart", 64, 64, [](cairo_t* cr, double w, double) { fill(cr, [&] { pathHeart(cr, w / 2, w / 2, w * 0.9); }, palette::white); });
    add("FX/circle", 64, 64, [](cairo_t* cr, double w, double) { soft(cr, w); });
    add("Deco/0", 200, 300, [](cairo_t* cr, double w, double h) { deco(cr, 0, w, h); });
    add("Deco/1", 200, 300, [](cairo_t* cr, double w, double h) { deco(cr, 1, w, h); });
    add("Deco/2", 200, 260, [](cairo_t* cr, double w, double h) { deco(cr, 2, w, h); });
    add("Deco/3", 220, 220, [](cairo_t* cr, double w, double h) { deco(cr, 3, w, h); });
}

}  // namespace art
