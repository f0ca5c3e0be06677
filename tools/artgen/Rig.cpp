/*
 * Holds the measured body of the figure and draws it. Tables of centre points and half-widths feed
 * the interpolating functions, which in turn produce outlines for body parts and for anything worn
 * over them. Limbs, hands and feet are defined for the viewer's left and mirrored across CX for
 * the right. drawBody stacks the parts from back to front, while drawHands and drawClosedEyes
 * redraw or cover single parts on later layers with the same geometry and colours, so they need
 * the same skin number to match.
 */
#include "Rig.h"

#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace art::rig {

namespace {

// A height and the torso's half-width there. Rows must stay sorted by increasing y, because
// torsoHalfW takes the first row at or below the wanted height and divides by the gap between
// rows.
struct Row {
    double y, w;
};

// Measured once by eye against the head: shoulders about two head-widths wide, a slim waist.
const Row kTorso[] = {{322, 18}, {328, 42}, {336, 62}, {348, 71}, {362, 68}, {380, 62}, {402, 60},
                      {430, 53}, {456, 45}, {480, 42}, {510, 48}, {536, 58}, {556, 64}, {580, 65},
                      {600, 62}, {612, 58}};

// Centre points and half-widths share an index and a count, so one t addresses the same place in
// both tables. The parameter advances evenly per entry, not per distance: with five entries each
// quarter of t covers one segment, however long it is.
const P kArm[] = {{201, 354}, {185, 416}, {171, 478}, {158, 540}, {147, 598}};
const double kArmW[] = {19.5, 17, 14.5, 13.5, 11.5};
const P kLeg[] = {{225, 566}, {226, 680}, {228, 790}, {230, 870}, {233, 946}};
const double kLegW[] = {34, 28, 20.5, 21.5, 12.5};

// Piecewise linear lookup, with t clamped to 0..1. For the arm widths, t = 0.6 scales to 2.4, so
// the result lies 0.4 of the way from 14.5 to 13.5, which is 14.1. Capping the index at N - 2 lets
// t = 1 use the last pair with fraction 1 and not read past the end. N must be at least 2.
template <std::size_t N>
double along(const double (&v)[N], double t) {
    t = std::clamp(t, 0.0, 1.0) * (N - 1);
    std::size_t i = std::min(static_cast<std::size_t>(t), N - 2);
    return v[i] + (v[i + 1] - v[i]) * (t - i);
}

// The same lookup for points, so a position and a width taken at equal t belong together.
template <std::size_t N>
P alongP(const P (&v)[N], double t) {
    t = std::clamp(t, 0.0, 1.0) * (N - 1);
    std::size_t i = std::min(static_cast<std::size_t>(t), N - 2);
    return lerp(v[i], v[i + 1], t - i);
}

// Samples the centre line and width at 11 evenly spaced values of t and lets ribbon turn them into
// a 22-point outline. The two function pointers must describe the same limb. The margin is added
// to the half-width, so the covering grows by twice that amount in total.
std::vector<P> limb(P (*at)(double), double (*hw)(double), double t0, double t1, double margin) {
    std::vector<P> centre;
    std::vector<double> widths;
    const int steps = 10;
    for (int i = 0; i <= steps; ++i) {
        double t = t0 + (t1 - t0) * i / steps;
        centre.push_back(at(t));
        widths.push_back(hw(t) + margin);
    }
    return ribbon(centre, widths);
}

}  // namespace

// Interpolates between the rows around y and holds the end widths outside the table. At y = 342,
// halfway between (336, 62) and (348, 71), the result is 66.5.
double torsoHalfW(double y) {
    const std::size_t n = std::size(kTorso);
    if (y <= kTorso[0].y) {
        return kTorso[0].w;
    }
    for (std::size_t i = 1; i < n; ++i) {
        if (y <= kTorso[i].y) {
            double t = (y - kTorso[i - 1].y) / (kTorso[i].y - kTorso[i - 1].y);
            return kTorso[i - 1].w + (kTorso[i].w - kTorso[i - 1].w) * t;
        }
    }
    return kTorso[n - 1].w;
}

P armAt(double t) { return alongP(kArm, t); }
double armHalfW(double t) { return along(kArmW, t); }
P legAt(double t) { return alongP(kLeg, t); }
double legHalfW(double t) { return along(kLegW, t); }

// Inverts the height of legAt, which works because the leg's points descend steadily. For y = 735,
// halfway between 680 and 790, the index position is 1.5 and t is 1.5 / 4 = 0.375. Heights beyond
// the ends give 0 or 1.
double legTAtY(double y) {
    const std::size_t n = std::size(kLeg);
    if (y <= kLeg[0].y) {
        return 0;
    }
    for (std::size_t i = 1; i < n; ++i) {
        if (y <= kLeg[i].y) {
            return (i - 1 + (y - kLeg[i - 1].y) / (kLeg[i].y - kLeg[i - 1].y)) / (n - 1);
        }
    }
    return 1;
}

// Samples rows about 10 units apart, with at least two steps. From 394 to 428 that makes three
// steps, four rows and eight points. Both ends stay open as flat edges, which the closing path
// then joins across the body.
std::vector<P> torsoOutline(double yTop, double yBottom, double margin) {
    std::vector<P> half;
    const int steps = std::max(2, static_cast<int>((yBottom - yTop) / 10));
    for (int i = 0; i <= steps; ++i) {
        double y = yTop + (yBottom - yTop) * i / steps;
        half.push_back(P{CX - torsoHalfW(y) - margin, y});
    }
    std::vector<P> out = half;
    for (auto it = half.rbegin(); it != half.rend(); ++it) {
        out.push_back(mirror(*it));
    }
    return out;
}

std::vector<P> armSegment(double t0, double t1, double margin) { return limb(armAt, armHalfW, t0, t1, margin); }
std::vector<P> legSegment(double t0, double t1, double margin) { return limb(legAt, legHalfW, t0, t1, margin); }

// The half runs from the top of the head down the left side to the chin. The two points on the
// centre line are not doubled, so eight points become fourteen.
void pathFace(cairo_t* cr) {
    pathSmooth(cr,
               symmetric({{CX, faceTop}, {214, 105}, {186, 130}, {176, 174}, {179, 224}, {195, 259}, {222, 279},
                          {CX, chinY}}),
               true);
}

// Reaches 14 units below the neck base, so its fill overlaps the torso and covers the torso's top
// outline in drawBody.
void pathNeck(cairo_t* cr) {
    pathPolygon(cr, {{CX - neckHalfW, neckTop}, {CX + neckHalfW, neckTop}, {CX + neckHalfW + 2, neckBase + 14},
                     {CX - neckHalfW - 2, neckBase + 14}});
}

// Uses the table rows directly as curve points, so changing a row alters both this outline and
// torsoHalfW. The two extra points round off the crotch, ending on the centre line where the
// halves meet.
void pathTorso(cairo_t* cr) {
    std::vector<P> side;
    for (const Row& r : kTorso) {
        side.push_back(P{CX - r.w, r.y});
    }
    side.push_back(P{226, 618});
    side.push_back(P{CX, 622});
    pathSmooth(cr, symmetric(side), true, 0.8);
}

// The closed smooth curve also rounds the square ends that the ribbon leaves at shoulder and
// wrist.
void pathArm(cairo_t* cr, bool right) {
    std::vector<P> pts = armSegment(0, 1, 0);
    pathSmooth(cr, right ? mirrored(pts) : pts, true, 0.6);
}

void pathLeg(cairo_t* cr, bool right) {
    std::vector<P> pts = legSegment(0, 1, 0);
    pathSmooth(cr, right ? mirrored(pts) : pts, true, 0.6);
}

// Starts at y = 928, above the end of the leg at 946, so the two overlap and leave no gap at the
// ankle.
void pathFoot(cairo_t* cr, bool right) {
    std::vector<P> pts{{221, 928}, {245, 928}, {247, 962}, {245, 990}, {236, 1003}, {222, 1004}, {214, 996}, {215, 962}};
    pathSmooth(cr, right ? mirrored(pts) : pts, true);
}

void pathHand(cairo_t* cr, bool right) {
    std::vector<P> pts{{136, 590}, {158, 590}, {161, 608}, {166, 620}, {165, 630}, {157, 630}, {154, 648},
                       {145, 656}, {136, 651}, {132, 632}, {133, 610}};
    pathSmooth(cr, right ? mirrored(pts) : pts, true);
}

// The outline is slightly lopsided and is not mirrored: both eyes use it as it stands, and the
// direction of each eye comes from the lash line in drawEye.
void pathEye(cairo_t* cr, P e) {
    pathSmooth(cr, {{e.x - eyeRX, e.y + 2}, {e.x - eyeRX * 0.6, e.y - eyeRY * 0.85}, {e.x + eyeRX * 0.5, e.y - eyeRY * 0.95},
                    {e.x + eyeRX, e.y - 1}, {e.x + eyeRX * 0.55, e.y + eyeRY * 0.85}, {e.x - eyeRX * 0.5, e.y + eyeRY * 0.9}},
               true);
}

// The colours are given in the field order of SkinTone: skin, shade, line, iris, brow, hair, lips.
// Numbers outside 1 to 5, including 0, get the default light tone.
SkinTone skinTone(int n) {
    switch (n) {
    case 1:
        return {Color::hex(0xF1C29A), Color::hex(0xDFA077), Color::hex(0xA8674A), Color::hex(0x4E9A5E),
                Color::hex(0x5A3522), Color::hex(0x6B3A22), Color::hex(0xD9736E)};
    case 2:  // lavender, a fantasy tone
        return {Color::hex(0xD2BDF2), Color::hex(0xB79DE4), Color::hex(0x7A5AAE), Color::hex(0x7B3FD0),
                Color::hex(0x5E3C96), Color::hex(0xF4F0FF), Color::hex(0xD0629E)};
    case 3:  // mint, a fantasy tone
        return {Color::hex(0xBDEFD9), Color::hex(0x96D9BD), Color::hex(0x4A9A7E), Color::hex(0x2A8FA8),
                Color::hex(0x2E6E5C), Color::hex(0x1F8F8A), Color::hex(0xE0708E)};
    case 4:  // tan
        return {Color::hex(0xC98B5E), Color::hex(0xB07246), Color::hex(0x7A4628), Color::hex(0x6B4426),
                Color::hex(0x2B1A14), Color::hex(0x2E1E1A), Color::hex(0xB8585A)};
    case 5:  // deep brown
        return {Color::hex(0x8D5A3B), Color::hex(0x764628), Color::hex(0x4A2816), Color::hex(0x3E2416),
                Color::hex(0x1E120C), Color::hex(0x24160F), Color::hex(0x9A4A4E)};
    default:
        return {Color::hex(0xFCDCC6), Color::hex(0xF2BBA0), Color::hex(0xC07E66), Color::hex(0x4A8FD8),
                Color::hex(0x9A6A3A), Color::hex(0xF2C25C), Color::hex(0xE8848A)};
    }
}

namespace {

// Shared by the body and the separate hands layer, so that their outlines and shading agree.
Style skinStyle(const SkinTone& t) {
    Style s;
    s.fill = t.skin;
    s.line = t.line;
    s.lineWidth = 3;
    s.shade = 0.8;
    return s;
}

// Paints the white, then the iris and highlights inside a clip, and finally the lashes outside it.
// mirrorFlick turns the outer corner to the right and is set for the viewer's right eye.
void drawEye(cairo_t* cr, P e, const SkinTone& t, bool mirrorFlick) {
    fill(cr, [&] { pathEye(cr, e); }, palette::white);
    // The clip keeps the iris, pupil, highlights and lid shadow within the eye's outline. It must
    // be restored before the lashes, which reach beyond that outline.
    cairo_save(cr);
    cairo_new_path(cr);
    pathEye(cr, e);
    cairo_clip(cr);
    // The iris fills most of the eye: big eyes read at phone size.
    setLinear(cr, 0, e.y - 14, t.iris.darker(0.45), 0, e.y + 14, t.iris.lighter(0.25));
    cairo_new_path(cr);
    pathCircle(cr, e.x, e.y + 1, 14);
    cairo_fill(cr);
    fill(cr, [&] { pathCircle(cr, e.x, e.y + 1, 7); }, Color::hex(0x1A0E1E));
    fill(cr, [&] { pathCircle(cr, e.x - 5, e.y - 5, 4.6); }, palette::white);
    fill(cr, [&] { pathCircle(cr, e.x + 5.5, e.y + 6, 2.2); }, palette::white.withAlpha(0.9));
    // Upper-lid shadow on the eyeball.
    setLinear(cr, 0, e.y - eyeRY, Color{0.3, 0.15, 0.3, 0.35}, 0, e.y - eyeRY + 9, Color{0.3, 0.15, 0.3, 0});
    // Paints the gradient across the whole clip, so no separate shape is needed.
    cairo_paint(cr);
    cairo_restore(cr);
    // Lash line: thick on top with a little flick at the outer corner.
    const double dir = mirrorFlick ? 1 : -1;
    // The outer corner: 202 for the left eye and 310 for the right. The stroke starts at the inner
    // corner and runs outwards past this point.
    const double ox = e.x + dir * eyeRX;
    stroke(cr,
           [&] {
               cairo_move_to(cr, e.x - dir * eyeRX, e.y + 2);
               cairo_curve_to(cr, e.x - dir * eyeRX * 0.6, e.y - eyeRY * 1.05, e.x + dir * eyeRX * 0.5, e.y - eyeRY * 1.1,
                              ox, e.y - 1);
               cairo_line_to(cr, ox + dir * 5, e.y - 6);
           },
           Color::hex(0x2A1628), 4.2);
    stroke(cr, [&] { pathEye(cr, e); }, Color::hex(0x2A1628).withAlpha(0.5), 1.4);
}

}  // namespace

void drawFace(cairo_t* cr, const SkinTone& t) {
    drawEye(cr, leftEye, t, false);
    drawEye(cr, rightEye, t, true);
    // Multiplying offsets by side mirrors the brow. The left one starts at its inner end, x = 236,
    // and finishes at 204.
    for (int side = -1; side <= 1; side += 2) {
        const double x = CX + side * eyeDX;
        stroke(cr,
               [&] {
                   cairo_move_to(cr, x - side * 15, browY + 3);
                   cairo_curve_to(cr, x - side * 6, browY - 4, x + side * 8, browY - 5, x + side * 17, browY + 1);
               },
               t.brow, 4.2);
    }
    stroke(cr,
           [&] {
               cairo_move_to(cr, CX - 2, noseY - 7);
               cairo_curve_to(cr, CX + 3, noseY - 2, CX + 4, noseY + 3, CX - 3, noseY + 4);
           },
           t.line.withAlpha(0.55), 2.6);
    // A small closed smile; lips sit on top of it.
    fill(cr,
         [&] {
             cairo_move_to(cr, CX - 13, mouthY - 1);
             cairo_curve_to(cr, CX - 6, mouthY + 1, CX + 6, mouthY + 1, CX + 13, mouthY - 1);
             cairo_curve_to(cr, CX + 7, mouthY + 9, CX - 7, mouthY + 9, CX - 13, mouthY - 1);
         },
         t.lips.withAlpha(0.55));
    stroke(cr,
           [&] {
               cairo_move_to(cr, CX - 14, mouthY - 2);
               cairo_curve_to(cr, CX - 6, mouthY + 2, CX + 6, mouthY + 2, CX + 14, mouthY - 2);
           },
           t.line.darker(0.3), 2.6);
}

// Order matters here: the torso covers the tops of the limbs, the clothing covers the torso, and
// the face covers the neck's top and the inner part of the ears.
void drawBody(Canvas& c, int skin) {
    cairo_t* cr = c.cr();
    const SkinTone t = skinTone(skin);
    const Style s = skinStyle(t);
    dropShadow(cr, CX, soleY - 2, 92, 12, 0.25);
    for (int side = 0; side < 2; ++side) {
        paint(cr, [&] { pathLeg(cr, side == 1); }, s);
        paint(cr, [&] { pathFoot(cr, side == 1); }, s);
    }
    for (int side = 0; side < 2; ++side) {
        paint(cr, [&] { pathArm(cr, side == 1); }, s);
        paint(cr, [&] { pathHand(cr, side == 1); }, s);
    }
    paint(cr, [&] { pathTorso(cr); }, s);

    // Simple underwear keeps the bare character family-friendly.
    const Color under = Color::hex(0xF4E6F2);
    Style u = styled(under, 2.5, 0.6);
    u.line = under.darker(0.45);
    // A strapless bandeau, low enough for every neckline and short enough for the crop top.
    paint(cr, [&] { pathSmooth(cr, torsoOutline(394, 428, 1.5), true, 0.5); }, u);
    paint(cr,
          [&] {
              std::vector<P> pts;
              // Eight rows follow the torso 2 units outside its edge, so no skin shows at the
              // hips. The points after the loop shape the leg openings and end on the centre line
              // for symmetric.
              for (double y = 526; y <= 596; y += 10) {
                  pts.push_back(P{CX - torsoHalfW(y) - 2, y});
              }
              pts.push_back(P{191, 628});
              pts.push_back(P{236, 638});
              pts.push_back(P{CX, 628});
              pathSmooth(cr, symmetric(pts), true, 0.6);
          },
          u);

    // Neck: filled into the torso, outlined only at the sides so no seam shows at the base.
    fill(cr, [&] { pathNeck(cr); }, t.skin);
    // The shadow ellipse is wider than the neck, 30 against 17 to each side, so it is clipped to
    // the neck.
    cairo_save(cr);
    cairo_new_path(cr);
    pathNeck(cr);
    cairo_clip(cr);
    fill(cr, [&] { pathEllipse(cr, CX, neckTop + 16, 30, 26); }, t.shade.withAlpha(0.7));
    cairo_restore(cr);
    for (int side = -1; side <= 1; side += 2) {
        stroke(cr,
               [&] {
                   cairo_move_to(cr, CX + side * neckHalfW, neckTop);
                   cairo_line_to(cr, CX + side * (neckHalfW + 1.5), neckBase + 2);
               },
               t.line, 3);
    }
    // Ears span 64 to 88 units from the centre while the face reaches about 80, so the face
    // painted next leaves just the outer rims visible.
    for (int side = -1; side <= 1; side += 2) {
        paint(cr, [&] { pathEllipse(cr, CX + side * earDX, earY, 12, 18); }, s);
    }
    paint(cr, [&] { pathFace(cr); }, s);
    drawFace(cr, t);
}

void drawClosedEyes(Canvas& c, int skin) {
    cairo_t* cr = c.cr();
    const SkinTone t = skinTone(skin);
    for (int side = -1; side <= 1; side += 2) {
        const P e = side < 0 ? leftEye : rightEye;
        const double dir = side;  // towards the outer corner
        // A soft-edged patch of skin hides the open eye and any lashes or liner fanning out of it,
        // fading out before the brow so the make-up around it still reads.
        cairo_save(cr);
        // Moving and scaling to a unit circle turns the circular gradient into an elliptical one
        // that fits the eye.
        cairo_translate(cr, e.x + dir * 3, e.y - 6);
        cairo_scale(cr, eyeRX + 14, eyeRY + 15);
        setRadial(cr, 0, 0, 1, t.skin, t.skin.withAlpha(0));
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_restore(cr);
        // The gradient starts fading from its centre, so this solid ellipse is needed to hide the
        // eye itself; the soft patch blends its surroundings.
        fill(cr, [&] { pathEllipse(cr, e.x + dir * 2, e.y - 3, eyeRX + 6, eyeRY + 6); }, t.skin);
        // The lid's roundness, shaded towards the lash line.
        cairo_save(cr);
        // The lid shading is clipped to an ellipse inside the solid patch, so its gradient cannot
        // darken the skin around it.
        cairo_new_path(cr);
        pathEllipse(cr, e.x, e.y - 2, eyeRX + 1, eyeRY - 2);
        cairo_clip(cr);
        setLinear(cr, 0, e.y - eyeRY, t.shade.withAlpha(0), 0, e.y + 4, t.shade.withAlpha(0.8));
        cairo_paint(cr);
        cairo_restore(cr);
        // The closed lash line: a downward curve with a few short lashes hanging from it.
        const Color ink = Color::hex(0x2A1628);
        stroke(cr,
               [&] {
                   cairo_move_to(cr, e.x - dir * eyeRX, e.y - 1);
                   cairo_curve_to(cr, e.x - dir * eyeRX * 0.4, e.y + 7, e.x + dir * eyeRX * 0.5, e.y + 7, e.x + dir * eyeRX,
                                  e.y + 1);
                   cairo_line_to(cr, e.x + dir * (eyeRX + 4), e.y - 2);
               },
               ink, 4.2);
        // Lashes sit at -0.35, -0.05, 0.25 and 0.55 of the eye's half-width, positive being
        // outwards. Their roots rise slightly away from the middle to follow the curve, and each
        // leans further out than the one before.
        for (int i = 0; i < 4; ++i) {
            const double u = -0.35 + 0.3 * i;
            const double x = e.x + dir * eyeRX * u;
            const double y = e.y + 5.5 - std::abs(u) * 2.5;
            stroke(cr, [&] { cairo_move_to(cr, x, y); cairo_line_to(cr, x + dir * (2 + i), y + 6); }, ink, 2.2);
        }
    }
}

// Repeats the hands of drawBody exactly, so on the shared canvas they land on the same pixels,
// above whatever was drawn between the two layers.
void drawHands(Canvas& c, int skin) {
    cairo_t* cr = c.cr();
    const SkinTone t = skinTone(skin);
    const Style s = skinStyle(t);
    for (int side = 0; side < 2; ++side) {
        paint(cr, [&] { pathHand(cr, side == 1); }, s);
    }
}

}  // namespace art::rig
