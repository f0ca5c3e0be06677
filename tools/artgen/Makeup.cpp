/*
 * Paints the four kinds of face makeup straight onto a cairo context, at positions taken from the
 * shared face rig. The public functions at the end unwrap the canvas and pass the look number to a
 * painter, which picks colours and sizes from a table (lips, eye shadow) or a switch (blush,
 * lashes). Paired features are drawn in a loop where side is -1 and then +1, and horizontal
 * offsets are multiplied by it, so one set of numbers serves both halves of the face. Within a
 * look, later strokes cover earlier ones, so the order of calls matters.
 */
#include "Makeup.h"

#include "Paint.h"
#include "Rig.h"

#include <cmath>

namespace art {

namespace {

using rig::CX;

// ---- Lips --------------------------------------------------------------------------------

void pathUpperLip(cairo_t* cr, double w, double h, double y) {
    // Here w is half the mouth's width, h the lip's height and y the line where the lips meet. The
    // path runs from the left corner over the two peaks to the right corner and back.
    cairo_move_to(cr, CX - w, y);
    cairo_curve_to(cr, CX - w * 0.6, y - h * 0.7, CX - w * 0.3, y - h * 1.05, CX - w * 0.12, y - h);
    // This curve and the next have control points that coincide with the centre point, which makes
    // the sharp dip between the two peaks.
    cairo_curve_to(cr, CX - w * 0.05, y - h * 0.95, CX, y - h * 0.7, CX, y - h * 0.7);
    cairo_curve_to(cr, CX, y - h * 0.7, CX + w * 0.05, y - h * 0.95, CX + w * 0.12, y - h);
    cairo_curve_to(cr, CX + w * 0.3, y - h * 1.05, CX + w * 0.6, y - h * 0.7, CX + w, y);
    // The lower edge sags slightly, by about 1.1 px in the middle. pathLowerLip begins with the
    // same curve in the other direction, so the lips meet without a gap; change both together.
    cairo_curve_to(cr, CX + w * 0.4, y + 1.5, CX - w * 0.4, y + 1.5, CX - w, y);
    cairo_close_path(cr);
}

// Takes the same w and y as the upper lip. The bottom curve reaches about 0.83 of h, because a
// Bézier curve stays short of its control points: some 7.4 px for a height of 9.
void pathLowerLip(cairo_t* cr, double w, double h, double y) {
    cairo_move_to(cr, CX - w, y);
    cairo_curve_to(cr, CX - w * 0.4, y + 1.5, CX + w * 0.4, y + 1.5, CX + w, y);
    cairo_curve_to(cr, CX + w * 0.7, y + h * 1.1, CX - w * 0.7, y + h * 1.1, CX - w, y);
    cairo_close_path(cr);
}

// The look number wraps at ten, so 12 paints look 2. It must not be negative, as the remainder
// would then index before the table.
void lips(cairo_t* cr, int n) {
    struct Look {
        std::uint32_t color;
        // w is a half width, up and low are the heights of the two lips, and gloss sets the
        // strength of the highlight.
        double w, up, low, gloss;
        int finish;  // 0 plain, 1 glitter, 2 ombre, 3 heart
    };
    static const Look looks[] = {
        {0xFF6FA0, 17, 7, 9, 0.9, 0},  {0xD8243C, 17, 7, 9, 0.5, 0},  {0xFF7F66, 16, 6, 8, 0.7, 0},
        {0x9A1E4E, 17, 7, 9, 0.4, 0},  {0xD9967F, 16, 6, 8, 0.5, 0},  {0x9A4FD8, 17, 7, 9, 0.6, 0},
        {0xFF9B3D, 16, 6, 9, 0.8, 0},  {0xFF4F8A, 16, 8, 10, 0.6, 3}, {0xE8384F, 17, 7, 9, 0.5, 2},
        {0xE0A83C, 17, 7, 9, 0.6, 1},
    };
    // For the heart finish the row supplies no more than its colour, since that branch uses fixed
    // sizes.
    const Look& l = looks[n % 10];
    const Color c = Color::hex(l.color);
    const double y = rig::mouthY - 0.5;
    Style s = styled(c, 1.6, 0.6);
    s.line = c.darker(0.5);
    // The ombre replaces the fill with a dark and a light end, while the outline set above keeps
    // its shade of the base colour.
    if (l.finish == 2) {
        s.gradient = true;
        s.fill = c.darker(0.35);
        s.fill2 = Color::hex(0xFF9EB5);
    }
    if (l.finish == 1) {
        s.pattern = Pattern{PatternKind::Sparkles, Color::hex(0xFFF6C8), palette::white, 0.25};
    }
    if (l.finish == 3) {
        // A heart-shaped pout.
        paint(cr, [&] { pathHeart(cr, CX, y + 1, 30); }, s);
        stroke(cr, [&] { cairo_move_to(cr, CX - 9, y + 1); cairo_curve_to(cr, CX - 3, y + 3, CX + 3, y + 3, CX + 9, y + 1); }, c.darker(0.5), 1.6);
        fill(cr, [&] { pathEllipse(cr, CX - 6, y - 2, 3, 1.6); }, palette::white.withAlpha(0.8));
        // Returning here keeps the two ordinary lips from being painted over the heart.
        return;
    }
    paint(cr, [&] { pathLowerLip(cr, l.w, l.low, y); }, s);
    paint(cr, [&] { pathUpperLip(cr, l.w, l.up, y); }, s);
    // Drawn last over both lips to mark the parting, and pulled in by 1 px at the corners so that
    // it ends inside their outline.
    stroke(cr, [&] { cairo_move_to(cr, CX - l.w + 1, y); cairo_curve_to(cr, CX - l.w * 0.4, y + 1.5, CX + l.w * 0.4, y + 1.5, CX + l.w - 1, y); }, c.darker(0.6), 1.8);
    // The highlight never vanishes: a gloss of 0.4 gives an alpha of 0.42 and 0.9 gives 0.695.
    fill(cr, [&] { pathEllipse(cr, CX - 4, y + l.low * 0.5, 4.5, 1.8); }, palette::white.withAlpha(0.55 * l.gloss + 0.2));
}

// ---- Eye shadow --------------------------------------------------------------------------

// The lid area above an eye: from the lash line up towards the brow.
void pathLid(cairo_t* cr, P e, double dir, double height, double wing) {
    // dir is +1 when the outer corner lies to the right and -1 when it lies to the left. The lid
    // is 3 px wider than the eye on both sides.
    const double rx = rig::eyeRX + 3;
    cairo_move_to(cr, e.x - dir * rx, e.y + 1);
    cairo_curve_to(cr, e.x - dir * rx * 0.6, e.y - rig::eyeRY * 1.1, e.x + dir * rx * 0.5, e.y - rig::eyeRY * 1.15, e.x + dir * rx, e.y - 2);
    // The wing carries the outer corner outwards and, by 0.4 of that, upwards: a wing of 10 ends
    // 10 px further out and 12 px above the eye's centre.
    cairo_line_to(cr, e.x + dir * (rx + wing), e.y - 8 - wing * 0.4);
    // The height positions the control points, not the edge itself, so the painted lid ends lower
    // than the value suggests. The caller passes 1.35 times the look's height.
    cairo_curve_to(cr, e.x + dir * rx * 0.7, e.y - rig::eyeRY - height, e.x - dir * rx * 0.4, e.y - rig::eyeRY - height * 1.1, e.x - dir * rx, e.y - 6);
    cairo_close_path(cr);
}

// Colours run from top to bottom of the lid with one alpha for both. As with the lips, the number
// wraps at ten and has to be zero or more.
void eyeShadow(cairo_t* cr, int n) {
    struct Look {
        std::uint32_t top, bottom;
        double height, wing, alpha;
        bool glitter, liner;
    };
    static const Look looks[] = {
        {0xFF9EC8, 0xFF6FA0, 12, 2, 0.75, false, false}, {0x7FC8FF, 0x3D7BE8, 12, 3, 0.75, false, false},
        {0x9A6AD8, 0x4A2A6E, 14, 6, 0.8, false, false},  {0xFFE08A, 0xE0A83C, 11, 2, 0.8, true, false},
        {0x9AE07A, 0x3C9A5C, 12, 3, 0.75, false, false}, {0xFF7F66, 0xA65CE0, 14, 4, 0.75, false, false},
        {0xE0A070, 0x8A4A2A, 12, 4, 0.7, false, false},  {0xF4E6F0, 0xD0B8C8, 6, 10, 0.6, false, true},
        {0x5CE0D0, 0x1F8A8A, 13, 4, 0.8, true, false},   {0xFFC8A8, 0xFF9B7A, 11, 2, 0.7, false, false},
    };
    const Look& l = looks[n % 10];
    for (int side = -1; side <= 1; side += 2) {
        const P e = side < 0 ? rig::leftEye : rig::rightEye;
        const double dir = side;  // outer corner direction
        // Kept as a function because cairo_fill and cairo_clip both use up the path, so each step
        // that needs the lid has to trace it again.
        PathFn lid = [&] { pathLid(cr, e, dir, l.height * 1.35, l.wing); };
        // The matching restore drops the clips set below. Without it the first eye's clip would
        // cut away the second eye.
        cairo_save(cr);
        setLinear(cr, 0, e.y - rig::eyeRY - l.height, Color::hex(l.top, l.alpha), 0, e.y, Color::hex(l.bottom, l.alpha));
        cairo_new_path(cr);
        lid();
        cairo_fill(cr);
        if (n == 5) {
            // Sunset: warm inner corner fading to violet at the outer corner.
            cairo_new_path(cr);
            lid();
            cairo_clip(cr);
            // The yellow is strongest 20 px to the inner side of the eye's centre and is gone 24
            // px to the outer side. cairo_paint would cover the whole canvas but for the clip.
            setLinear(cr, e.x - dir * 20, 0, Color::hex(0xFFD23F, 0.6), e.x + dir * 24, 0, Color::hex(0xFFD23F, 0));
            cairo_paint(cr);
        }
        if (l.glitter) {
            cairo_new_path(cr);
            lid();
            cairo_clip(cr);
            Pattern sparkle{PatternKind::Sparkles, palette::white.withAlpha(0.95), palette::white, 0.22};
            // The sparkles are laid over a 60 by 44 px box around the eye; the clip trims them to
            // the lid.
            drawPattern(cr, sparkle, e.x - 30, e.y - 40, e.x + 30, e.y + 4);
        }
        cairo_restore(cr);
        // Done after the restore, so that no lid clip can trim the line where it runs 12 px beyond
        // the outer corner.
        if (l.liner) {
            stroke(cr,
                   [&] {
                       cairo_move_to(cr, e.x - dir * (rig::eyeRX - 2), e.y - 6);
                       cairo_curve_to(cr, e.x - dir * 8, e.y - rig::eyeRY - 1, e.x + dir * 10, e.y - rig::eyeRY - 1, e.x + dir * rig::eyeRX, e.y - 3);
                       cairo_line_to(cr, e.x + dir * (rig::eyeRX + 12), e.y - 12);
                   },
                   Color::hex(0x1A0E1E), 4.5);
        }
    }
}

// ---- Blush -------------------------------------------------------------------------------

void softSpot(cairo_t* cr, double cx, double cy, double rx, double ry, Color c) {
    // Draws a unit circle stretched into an ellipse, so the round gradient stretches with it and
    // fades to nothing exactly at the rim. Neither radius may be zero, since cairo cannot use a
    // scale that has no inverse.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    setRadial(cr, 0, 0, 1, c, c.withAlpha(0));
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Numbers outside 0 to 4 paint the cheekbone sweep. Unlike the lips, the number does not wrap.
void blush(cairo_t* cr, int n) {
    for (int side = -1; side <= 1; side += 2) {
        const double x = CX + side * rig::cheekDX, y = rig::cheekY;
        switch (n) {
        case 0:
            softSpot(cr, x, y, 18, 12, Color::hex(0xFF7FA8, 0.7));
            break;
        case 1:
            softSpot(cr, x + side * 2, y - 2, 22, 10, Color::hex(0xFF7F66, 0.65));
            break;
        case 2:
            softSpot(cr, x, y, 17, 11, Color::hex(0xFF9AA8, 0.55));
            for (int k = 0; k < 5; ++k) {
                // Five freckles sit 6 px apart from -12 to +12, alternating between 4 px above and
                // 2 px below the cheek's centre.
                const double fx = x + side * (k * 6 - 12), fy = y - 4 + (k % 2) * 6;
                fill(cr, [&] { pathCircle(cr, fx, fy, 1.7); }, Color::hex(0xA0603A, 0.8));
            }
            break;
        case 3:
            paint(cr, [&] { pathHeart(cr, x, y, 18); }, styled(Color::hex(0xFF6F9C, 0.8), 0, 0));
            break;
        case 4:
            softSpot(cr, x, y, 16, 10, Color::hex(0xFFB3C7, 0.55));
            // The star goes to the outer side of the cheek and the sparkle to the inner side.
            paint(cr, [&] { pathSoftStar(cr, x + side * 10, y - 4, 6, 2.8, 5); }, styled(Color::hex(0xFFD23F), 1.2));
            paint(cr, [&] { pathSparkle(cr, x - side * 4, y + 6, 4); }, styled(palette::white, 0.8));
            break;
        default:
            // A sweep up the cheekbone.
            cairo_save(cr);
            cairo_translate(cr, x + side * 4, y - 4);
            // Moving first and turning second spins the spot about its own centre. The sign of
            // side makes the outer end rise on both cheeks, by about 26 degrees.
            cairo_rotate(cr, side * -0.45);
            softSpot(cr, 0, 0, 24, 8, Color::hex(0xFFA07A, 0.65));
            cairo_restore(cr);
            break;
        }
        // Look 0 alone gets three short slanted marks on top of its soft spot. They do not use
        // side, so they lean the same way on both cheeks.
        for (int k = 0; k < 3 && n == 0; ++k) {
            stroke(cr, [&] { cairo_move_to(cr, x - 8 + k * 7, y + 3); cairo_line_to(cr, x - 5 + k * 7, y - 3); }, Color::hex(0xFF5C8A, 0.5), 1.6);
        }
    }
}

// ---- Lashes and brows --------------------------------------------------------------------

P lidPoint(P e, double dir, double u) {
    // Point u (0 inner corner .. 1 outer corner) on the upper lash line.
    const double a = M_PI * (1 - u);
    // The cosine reduces to cos(pi * u): u = 0 gives the inner corner, u = 1 the outer one, and u
    // = 0.5 the top of the lid above the eye's centre.
    return P{e.x + dir * std::cos(M_PI - a) * -rig::eyeRX, e.y - std::sin(a) * rig::eyeRY * 1.02 + 1};
}

// Spreads the lashes over the outer 70% of the lid; four of them stand at u = 0.3, 0.53, 0.77 and
// 1. The max avoids a division by zero for a single lash, which then stands at 0.3.
void lashFan(cairo_t* cr, P e, double dir, int count, double length, double curl, Color c, double width) {
    for (int i = 0; i < count; ++i) {
        const double u = 0.3 + 0.7 * i / std::max(1, count - 1);
        const P base = lidPoint(e, dir, u);
        // Lashes fan outwards towards the outer corner and curl up at the tip.
        const double ang = -M_PI / 2 + dir * (0.15 + 0.95 * u);
        // Lashes lengthen outwards, from 0.82 of the given length at the first to 1.1 at the outer
        // corner: 9.8 to 13.2 px for a length of 12.
        const double len = length * (0.7 + 0.4 * u);
        // The control point is turned back towards the nose, so a lash leaves the lid more upright
        // than it ends. A larger curl turns it further and bends the lash more.
        const double bend = ang - dir * (0.35 + curl * 0.05);
        const P ctrl{base.x + std::cos(bend) * len * 0.6, base.y + std::sin(bend) * len * 0.6};
        const P tip{base.x + std::cos(ang) * len, base.y + std::sin(ang) * len};
        stroke(cr,
               [&] {
                   cairo_move_to(cr, base.x, base.y);
                   cairo_curve_to(cr, ctrl.x, ctrl.y, ctrl.x, ctrl.y, tip.x, tip.y);
               },
               c, width);
    }
}

// Follows the upper lid from the inner to the outer corner and then runs straight on. A flick of
// 13 ends 13 px past the corner and 9.8 px above the eye's centre.
void lashLine(cairo_t* cr, P e, double dir, Color c, double width, double flick) {
    stroke(cr,
           [&] {
               cairo_move_to(cr, e.x - dir * rig::eyeRX, e.y + 2);
               cairo_curve_to(cr, e.x - dir * rig::eyeRX * 0.6, e.y - rig::eyeRY * 1.05, e.x + dir * rig::eyeRX * 0.5,
                              e.y - rig::eyeRY * 1.1, e.x + dir * rig::eyeRX, e.y - 1);
               cairo_line_to(cr, e.x + dir * (rig::eyeRX + flick), e.y - 2 - flick * 0.6);
           },
           c, width);
}

// The upper edge goes out to the tip and the lower edge comes back from that same point, so the
// brow tapers outwards. lift raises the arch in both edges, and thick moves the lower one down, by
// 0.6 of its value at the inner end.
void brow(cairo_t* cr, double x, double side, double lift, double thick, Color c) {
    paint(cr,
          [&] {
              cairo_move_to(cr, x - side * 17, rig::browY + 5);
              cairo_curve_to(cr, x - side * 6, rig::browY - 4 - lift, x + side * 8, rig::browY - 6 - lift, x + side * 19, rig::browY + 2);
              cairo_curve_to(cr, x + side * 8, rig::browY - 6 - lift + thick, x - side * 6, rig::browY - 4 - lift + thick, x - side * 17, rig::browY + 5 + thick * 0.6);
              cairo_close_path(cr);
          },
          styled(c, 1.4, 0));
}

// A look draws its lash line first and any fan on top, so the lash roots overlap the line. Numbers
// outside 0 to 5 give the cat eye.
void lashes(cairo_t* cr, int n) {
    const Color ink = Color::hex(0x1A0E1E);
    for (int side = -1; side <= 1; side += 2) {
        const P e = side < 0 ? rig::leftEye : rig::rightEye;
        const double dir = side;
        const double bx = CX + side * rig::eyeDX;
        switch (n) {
        case 0:  // natural
            lashLine(cr, e, dir, ink, 4.6, 4);
            lashFan(cr, e, dir, 4, 7, 1, ink, 2.2);
            break;
        case 1:  // dramatic
            lashLine(cr, e, dir, ink, 5.5, 7);
            lashFan(cr, e, dir, 6, 12, 3, ink, 2.8);
            break;
        case 2:  // top and bottom
            lashLine(cr, e, dir, ink, 4.8, 5);
            lashFan(cr, e, dir, 5, 9, 2, ink, 2.4);
            for (int i = 0; i < 4; ++i) {
                // Four lower lashes start from 6 px inside the eye's centre to 12 px outside it
                // and lean outwards by 2 px.
                const double x = e.x + dir * (-6 + i * 6);
                stroke(cr, [&] { cairo_move_to(cr, x, e.y + rig::eyeRY * 0.85); cairo_line_to(cr, x + dir * 2, e.y + rig::eyeRY * 0.85 + 5); }, ink, 1.8);
            }
            break;
        case 3:  // electric blue
            lashLine(cr, e, dir, Color::hex(0x2F5BD8), 5, 6);
            lashFan(cr, e, dir, 6, 11, 3, Color::hex(0x3D7BE8), 2.6);
            break;
        case 4:  // bold brows
            lashLine(cr, e, dir, ink, 4.8, 4);
            brow(cr, bx, side, 1, 8, Color::hex(0x3A2418));
            break;
        case 5:  // arched brows
            lashLine(cr, e, dir, ink, 4.6, 4);
            brow(cr, bx, side, 6, 5, Color::hex(0x2A1810));
            lashFan(cr, e, dir, 3, 6, 1, ink, 2);
            break;
        default:  // cat eye
            lashLine(cr, e, dir, ink, 5.2, 13);
            lashFan(cr, e, dir, 4, 10, 3, ink, 2.4);
            break;
        }
    }
}

}  // namespace

// The number is passed on unchecked here and in the next three functions; what an out-of-range
// value does is decided by the painter.
void drawLips(Canvas& c, int n) { lips(c.cr(), n); }
void drawEyeShadow(Canvas& c, int n) { eyeShadow(c.cr(), n); }
void drawBlush(Canvas& c, int n) { blush(c.cr(), n); }
void drawLashes(Canvas& c, int n) { lashes(c.cr(), n); }

}  // namespace art
