/*
 * Draws the hair layer of a dress-up figure with cairo, either one of twelve wardrobe styles or
 * the default cut in a skin's hair colour. An entry point turns its number into a HairLook, and a
 * style function paints its pieces back to front on the same context. Hair behind the head comes
 * first, then eraseBody punches the face, neck, torso and arms out of it, and then come the locks,
 * fringe and ornaments that lie over the body. That order matters, because whatever is painted
 * before eraseBody is lost inside the body area. The pixie cut has no back hair and skips that
 * step. Outlines travel as path functions that are run again for clipping, so they must only build
 * a path and give the same one each time.
 */
#include "Hair.h"

#include "Paint.h"
#include "Rig.h"

#include <cmath>
#include <vector>

namespace art {

namespace {

using rig::CX;

// Picks one of the fixed lower edges in fringeEdge. A new value needs its own case there, with
// points running from right to left.
enum class Fringe { Straight, MiddlePart, SideSwept, PulledBack, Wispy };

struct HairLook {
    Color base;
    Color tip;  ///< bottom colour for an ombre; equal to base for none
};

// The outline colour comes from the base even when there is an ombre, so pieces of one style share
// the same dark edge.
Style hairStyle(const HairLook& look) {
    Style s = styled(look.base, 3.2, 1.0);
    s.line = look.base.darker(0.6);
    // The gradient is switched on only if a red, green or blue channel differs; alpha is not
    // compared. Style 0 (0x7A4528 to 0x8E5532) gets one, while style 1 passes the same colour
    // twice and does not.
    if (look.tip.r != look.base.r || look.tip.g != look.base.g || look.tip.b != look.base.b) {
        s.gradient = true;
        s.fill2 = look.tip;
    }
    return s;
}

// The crown's outline from the left temple over the top to the right temple, puffed by `v`.
std::vector<P> crownArc(double v, double templeY = 214) {
    // Only the left half is written out. `v` pushes the points outwards by different shares: with
    // v = 6 the temple moves 3.6 px, the widest point 6 px and the top of the head rises from y =
    // 76 to 70. `templeY` sets where both ends stop and is not affected by `v`.
    std::vector<P> left{{CX - 88 - v * 0.6, templeY}, {CX - 92 - v, 150}, {CX - 72 - v * 0.8, 100}, {CX - 36, 80 - v * 0.7}};
    std::vector<P> out = left;
    out.push_back(P{CX, 76 - v});
    // The left points are mirrored in reverse so the outline carries on down the right side. In
    // forward order it would jump back to the right temple and cross itself. The result has nine
    // points: four, the top, and four.
    for (auto it = left.rbegin(); it != left.rend(); ++it) {
        out.push_back(mirror(*it));
    }
    return out;
}

// The points are absolute canvas positions laid out around x = 256, so they do not follow a change
// of rig::CX. Their order matters to pathFringe, which appends them directly to a crown that ends
// on the right.
std::vector<P> fringeEdge(Fringe f) {
    // From the right temple back to the left one, across the forehead.
    switch (f) {
    case Fringe::Straight:
        return {{340, 214}, {330, 166}, {314, 164}, {300, 152}, {286, 166}, {268, 156}, {250, 168},
                {232, 156}, {214, 166}, {198, 158}, {184, 174}, {172, 214}};
    // The edge peaks at (256, 116), just below the end of the line that partLine draws.
    case Fringe::MiddlePart:
        return {{342, 236}, {334, 178}, {306, 134}, {272, 118}, {256, 116}, {240, 118}, {206, 134}, {178, 178}, {170, 236}};
    case Fringe::SideSwept:
        return {{342, 226}, {334, 170}, {316, 140}, {290, 130}, {262, 140}, {230, 158}, {204, 178}, {186, 204}, {172, 236}};
    case Fringe::PulledBack:
        // Low and full enough at the temples that hair still shows under a hat's brim.
        return {{338, 214}, {330, 158}, {306, 128}, {256, 120}, {206, 128}, {182, 158}, {174, 214}};
    case Fringe::Wispy:
        return {{340, 220}, {332, 170}, {318, 150}, {306, 166}, {292, 140}, {276, 160}, {262, 134},
                {246, 158}, {228, 140}, {214, 164}, {198, 150}, {184, 176}, {172, 220}};
    }
    // Reached only for a value outside the enum. pathFringe would then close the bare crown arc
    // straight across from temple to temple.
    return {};
}

// Builds a closed band: over the crown from left to right, then back along the fringe edge from
// right to left. The forehead below the edge stays open, so the face shows through. `v` puffs the
// crown only and leaves the edge where it is.
void pathFringe(cairo_t* cr, Fringe f, double v) {
    std::vector<P> pts = crownArc(v);
    std::vector<P> edge = fringeEdge(f);
    pts.insert(pts.end(), edge.begin(), edge.end());
    pathSmooth(cr, pts, true, 0.75);
}

// Runs from y = 84 to 114, which fits the MiddlePart edge with its peak at y = 116. It has to be
// drawn after that fringe, or the fringe would cover it.
void partLine(cairo_t* cr, const HairLook& look) {
    stroke(cr, [&] { cairo_move_to(cr, CX, 84); cairo_curve_to(cr, CX + 1, 96, CX, 106, CX, 114); }, look.base.darker(0.55), 3);
}

// Shine: a soft light band across the crown, the classic cartoon hair highlight.
void shine(cairo_t* cr, const PathFn& shape, const HairLook& look, double cy = 128, double r = 64) {
    // The clip keeps the band inside the hair piece. A cairo clip can only be narrowed, so save
    // and restore are what bring the old one back.
    cairo_save(cr);
    cairo_new_path(cr);
    shape();
    cairo_clip(cr);
    cairo_new_path(cr);
    // Angles grow clockwise on the canvas and 1.5 pi points straight up. With the defaults the
    // centre is at y = 188 and the radius 74, so the band peaks near y = 114. The arcs cover about
    // 212 to 263 and 281 to 324 degrees, which leaves a gap of 18 degrees around the top.
    cairo_arc(cr, CX, cy + 60, r + 10, M_PI * 1.18, M_PI * 1.46);
    // Without a new sub-path cairo would join the two arcs with a straight line across the gap.
    cairo_new_sub_path(cr);
    cairo_arc(cr, CX, cy + 60, r + 10, M_PI * 1.56, M_PI * 1.8);
    setColor(cr, look.base.lighter(0.55).withAlpha(0.75));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Draws each list of points as an open, half-transparent curve, clipped to the outline of `shape`.
// Lines may therefore overshoot the piece, but a line that lies wholly outside it leaves no mark.
void strandLines(cairo_t* cr, const PathFn& shape, const HairLook& look, const std::vector<std::vector<P>>& lines) {
    cairo_save(cr);
    cairo_new_path(cr);
    shape();
    cairo_clip(cr);
    for (const auto& l : lines) {
        stroke(cr, [&] { pathSmooth(cr, l, false); }, look.base.darker(0.45).withAlpha(0.55), 2.2);
    }
    cairo_restore(cr);
}

// Fills and outlines one piece, then lays the highlight on top. The highlight sits at a fixed
// place on the crown, so each style asks for it on just one piece, the one that covers the front
// of the crown.
void paintHair(cairo_t* cr, const PathFn& shape, const HairLook& look, bool withShine = false) {
    paint(cr, shape, hairStyle(look));
    if (withShine) {
        shine(cr, shape, look);
    }
}

// Clears what the back hair must not cover: the face, the neck and the body below the head.
void eraseBody(cairo_t* cr) {
    // The CLEAR operator makes pixels fully transparent, whatever was there. The hair therefore
    // needs a surface of its own: on one that already held the body, this would cut the body away.
    // The restore at the end brings the normal operator back for the pieces painted next.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    rig::pathFace(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The neck is a trapezoid, from 1 px beyond rig::neckHalfW on each side at y = 240 to 22 px on
    // each side at y = 340.
    pathPolygon(cr, {{CX - rig::neckHalfW - 1, 240}, {CX + rig::neckHalfW + 1, 240}, {CX + 22, 340}, {CX - 22, 340}});
    cairo_fill(cr);
    cairo_new_path(cr);
    pathSmooth(cr, rig::torsoOutline(326, 700, 6), true, 0.5);
    cairo_fill(cr);
    for (int side = 0; side < 2; ++side) {
        cairo_new_path(cr);
        std::vector<P> arm = rig::armSegment(0, 1, 7);
        pathPolygon(cr, side ? mirrored(arm) : arm);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A long lock falling in front of the shoulder: from the temple down to `tipY`.
void pathFrontLock(cairo_t* cr, bool right, double tipY, double width, double sway) {
    // The points go down the outer edge to the tip and back up the inner one. `width` moves only
    // the inner edge, and `sway` grows from nothing at the temple to its full value at the tip.
    // For tipY 540, width 44 and sway 6 the tip is at (214, 540) and the inner edge at (237.6,
    // 490). Keep `tipY` greater than 430, or the points measured from it rise above the fixed ones
    // at y = 360 and 380 and the outline folds.
    std::vector<P> pts{{170, 168}, {160, 240}, {172, 300}, {192 + sway * 0.3, 360}, {200 + sway, tipY - 60},
                       {208 + sway, tipY}, {214 + width * 0.4 + sway, tipY - 50}, {208 + width * 0.5 + sway * 0.6, 380},
                       {194 + width * 0.4, 318}, {184, 252}, {186, 172}};
    pathSmooth(cr, right ? mirrored(pts) : pts, true, 0.8);
}

// `width` is the half-width at y = 250; the hair is 6 px wider on each side at y = 360. The hem
// dips 18 px below `bottom` at the centre, so 560 ends at 578. `bottom` has to stay greater than
// 400 to keep the hem points below the fixed ones. The shape also covers the face, so eraseBody
// must follow.
void longBack(cairo_t* cr, const HairLook& look, double bottom, double width) {
    paintHair(cr,
              [&] {
                  pathSmooth(cr,
                             symmetric({{CX, 78}, {CX - 70, 90}, {CX - 96, 150}, {CX - width, 250}, {CX - width - 6, 360},
                                        {CX - width + 4, bottom - 40}, {CX - width + 30, bottom}, {CX - 40, bottom + 14},
                                        {CX, bottom + 18}}),
                             true, 0.8);
              },
              look);
}

// The front locks stop at y = 540, above the back hair's hem at 560 to 578, so the back shows
// beneath them. They are painted after eraseBody because they lie over the shoulders.
void style0LongStraight(cairo_t* cr, Canvas&, const HairLook& look) {
    longBack(cr, look, 560, 98);
    eraseBody(cr);
    for (int side = 0; side < 2; ++side) {
        PathFn lock = [&] { pathFrontLock(cr, side == 1, 540, 44, 6); };
        paintHair(cr, lock, look);
        strandLines(cr, lock, look, {{{190, 250}, {200, 340}, {214, 460}}});
    }
    PathFn fringe = [&] { pathFringe(cr, Fringe::MiddlePart, 6); };
    paintHair(cr, fringe, look, true);
    strandLines(cr, fringe, look, {{{256, 86}, {238, 100}, {214, 130}}, {{256, 86}, {276, 102}, {300, 132}}});
    partLine(cr, look);
}

void style1Ponytail(cairo_t* cr, Canvas&, const HairLook& look) {
    // The tail rises behind the crown and swings down the right side.
    PathFn tail = [&] {
        pathSmooth(cr, {{300, 96}, {352, 62}, {396, 92}, {404, 170}, {388, 260}, {360, 340}, {374, 420},
                        {346, 370}, {350, 280}, {364, 190}, {352, 126}, {318, 118}},
                   true, 0.9);
    };
    // The tail goes first so that the crown painted next covers its root and it seems to come from
    // behind the head.
    paintHair(cr, tail, look);
    strandLines(cr, tail, look, {{{350, 80}, {386, 130}, {380, 240}, {362, 350}}});
    // Closing the crown arc draws its lower edge straight through the face at about y = 230. The
    // eraseBody call that follows removes that part.
    paintHair(cr, [&] { pathSmooth(cr, crownArc(2, 230), true, 0.8); }, look);
    eraseBody(cr);
    PathFn fringe = [&] { pathFringe(cr, Fringe::PulledBack, 2); };
    paintHair(cr, fringe, look, true);
    strandLines(cr, fringe, look, {{{210, 124}, {250, 96}, {300, 92}}, {{190, 160}, {230, 112}, {306, 100}}});
    // The hair tie goes on after the fringe, since it sits where the tail meets the crown and
    // would otherwise be covered.
    paint(cr, [&] { pathEllipse(cr, 318, 100, 16, 13); }, styled(palette::hotPink, 2.5));
    paint(cr, [&] { pathCircle(cr, 318, 100, 5); }, styled(palette::hotPink.lighter(0.4), 2));
    // Loose locks left out in front of the ears frame the face under any headwear.
    for (int side = 0; side < 2; ++side) {
        std::vector<P> lock{{178, 150}, {168, 214}, {176, 272}, {188, 292}, {190, 240}, {194, 170}};
        PathFn framing = [&] { pathSmooth(cr, side ? mirrored(lock) : lock, true, 0.8); };
        paintHair(cr, framing, look);
        strandLines(cr, framing, look, {{{182, 168}, {178, 220}, {184, 270}}});
    }
}

// Call this before painting the crown, which then hides the upper end of the tail. The points run
// down the outer side to the tip at y = 410 and back up the inner side.
void pigtail(cairo_t* cr, const HairLook& look, bool right) {
    std::vector<P> pts{{186, 146}, {150, 150}, {124, 196}, {116, 270}, {126, 350}, {110, 410}, {146, 380},
                       {156, 310}, {160, 240}, {176, 190}};
    PathFn tail = [&] { pathSmooth(cr, right ? mirrored(pts) : pts, true, 0.9); };
    paintHair(cr, tail, look);
    std::vector<P> s{{150, 170}, {134, 240}, {138, 330}};
    // The strand has to be mirrored together with the tail, or the clip would cut it away
    // completely.
    strandLines(cr, tail, look, {right ? mirrored(s) : s});
}

// Draws around a local origin moved to `c`, so `angle` turns the bow about its knot, clockwise
// when positive. Each loop reaches 1.1 * s sideways: 22 px for s = 20. The knot is painted last to
// cover the point where the loops meet.
void bow(cairo_t* cr, P c, double s, Color color, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, angle);
    Style st = styled(color, 2.5);
    st.gloss = 0.5;
    paint(cr, [&] { pathSmooth(cr, {{0, 0}, {-s, -s * 0.7}, {-s * 1.1, s * 0.6}}, true, 0.6); }, st);
    paint(cr, [&] { pathSmooth(cr, {{0, 0}, {s, -s * 0.7}, {s * 1.1, s * 0.6}}, true, 0.6); }, st);
    paint(cr, [&] { pathEllipse(cr, 0, 0, s * 0.28, s * 0.32); }, styled(color.lighter(0.2), 2.5));
    cairo_restore(cr);
}

void style2Pigtails(cairo_t* cr, Canvas&, const HairLook& look) {
    pigtail(cr, look, false);
    pigtail(cr, look, true);
    paintHair(cr, [&] { pathSmooth(cr, crownArc(0, 230), true, 0.8); }, look);
    eraseBody(cr);
    PathFn fringe = [&] { pathFringe(cr, Fringe::Straight, 0); };
    paintHair(cr, fringe, look, true);
    strandLines(cr, fringe, look, {{{230, 92}, {228, 130}}, {{282, 92}, {286, 130}}});
    // The bows come last and hide the places where the tails leave the head. Opposite angles make
    // them tilt as mirror images.
    bow(cr, {170, 150}, 20, palette::red, -0.3);
    bow(cr, {342, 150}, 20, palette::red, 0.3);
}

void style3Bob(cairo_t* cr, Canvas&, const HairLook& look) {
    PathFn back = [&] {
        pathSmooth(cr, symmetric({{CX, 74}, {CX - 74, 86}, {CX - 104, 150}, {CX - 106, 230}, {CX - 98, 292},
                                  {CX - 70, 304}, {CX - 40, 290}, {CX, 292}}),
                   true, 0.8);
    };
    paintHair(cr, back, look);
    eraseBody(cr);
    // Both side pieces go into one path, so a single paint call covers them. They are painted
    // after the erase because they overlap the cheeks.
    PathFn sides = [&] {
        for (int side = 0; side < 2; ++side) {
            std::vector<P> pts{{186, 150}, {160, 180}, {156, 250}, {166, 300}, {200, 300}, {190, 250}, {186, 200}};
            pathSmooth(cr, side ? mirrored(pts) : pts, true, 0.8);
        }
    };
    paintHair(cr, sides, look);
    PathFn fringe = [&] { pathFringe(cr, Fringe::Straight, 8); };
    paintHair(cr, fringe, look, true);
    strandLines(cr, fringe, look, {{{220, 90}, {214, 150}}, {{256, 84}, {256, 150}}, {{292, 90}, {298, 150}}});
}

void style4Pixie(cairo_t* cr, Canvas&, const HairLook& look) {
    // The outline goes over the head and returns along the forehead, leaving the face open. That
    // is why this style needs no eraseBody.
    PathFn cap = [&] {
        pathSmooth(cr, {{172, 232}, {162, 170}, {176, 112}, {222, 78}, {284, 74}, {330, 98}, {350, 150}, {344, 222},
                        {334, 176}, {316, 140}, {282, 150}, {250, 130}, {214, 150}, {190, 176}},
                   true, 0.8);
    };
    paintHair(cr, cap, look, true);
    strandLines(cr, cap, look, {{{200, 100}, {250, 96}, {312, 120}}, {{186, 140}, {230, 110}}});
    // Tousled tips over the forehead.
    PathFn tips = [&] {
        pathSmooth(cr, {{200, 140}, {246, 108}, {300, 120}, {280, 150}, {262, 138}, {240, 160}, {226, 146}, {204, 170}}, true, 0.6);
    };
    paintHair(cr, tips, look);
}

void curlBlob(cairo_t* cr, double cx, double cy, double rx, double ry, int bumps, double depth) {
    std::vector<P> pts;
    for (int i = 0; i < bumps * 2; ++i) {
        double a = i * M_PI / bumps;
        double r = (i % 2 == 0) ? 1.0 : 1.0 - depth;
        pts.push_back(P{cx + std::cos(a) * rx * r, cy + std::sin(a) * ry * r});
    }
    pathSmooth(cr, pts, true, 0.9);
}

void style5Afro(cairo_t* cr, Canvas&, const HairLook& look) {
    PathFn cloud = [&] { curlBlob(cr, CX, 168, 150, 136, 16, 0.07); };
    paintHair(cr, cloud, look);
    cairo_save(cr);
    cairo_new_path(cr);
    cloud();
    cairo_clip(cr);
    for (int i = 0; i < 26; ++i) {
        // Spreads the curl marks without random numbers, so the picture is the same on each run.
        // The step of 2.399 radians is close to the golden angle and keeps neighbours apart. The
        // radius is 30 + (i * 37) % 100, giving 30, 67, 104, 41 and so on, at most 126 here, which
        // keeps the marks inside the cloud. Those over the face go with the eraseBody call below.
        double a = i * 2.399;
        double r = 30 + (i * 37 % 100);
        double x = CX + std::cos(a) * r, y = 168 + std::sin(a) * r * 0.9;
        stroke(cr, [&] { cairo_arc(cr, x, y, 9, a, a + 3.6); }, look.base.darker(0.5).withAlpha(0.5), 2.4);
    }
    cairo_restore(cr);
    eraseBody(cr);
    PathFn front = [&] { pathSmooth(cr, {{176, 180}, {182, 120}, {256, 92}, {330, 120}, {336, 180}, {300, 130}, {256, 124}, {212, 130}}, true, 0.8); };
    paintHair(cr, front, look, true);
    // The headband spans y = 122 to 140 and is painted last, over the lower edge of the front
    // hair.
    paint(cr, [&] { pathRoundRect(cr, 180, 122, 152, 18, 9); }, patterned(palette::yellow, {PatternKind::Dots, palette::coral, palette::coral, 0.6}, 2.5));
}

void braid(cairo_t* cr, const HairLook& look, bool right) {
    // Interleaved strands: each section leans the other way, which reads as a plait.
    for (int i = 0; i < 9; ++i) {
        P p{200 + i * 2.0, 296.0 + i * 24};
        if (right) {
            p = mirror(p);
        }
        const double w = 19 - i * 0.9;
        const double lean = (i % 2 ? 0.55 : -0.55);
        // Saving and restoring for each section keeps the shifts and turns from adding up.
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_rotate(cr, lean);
        paintHair(cr, [&] { pathEllipse(cr, 0, 0, w * 0.72, 17); }, look);
        cairo_restore(cr);
    }
    // The tie sits 20 px below the last section at y = 488. It is a fixed position, so it must be
    // moved by hand if the number or spacing of the sections changes.
    P tie{217.5, 508};
    if (right) {
        tie = mirror(tie);
    }
    paint(cr, [&] { pathEllipse(cr, tie.x, tie.y, 11, 7); }, styled(palette::teal, 2.5));
    paintHair(cr, [&] { pathSmooth(cr, {{tie.x - 8, tie.y + 4}, {tie.x + 8, tie.y + 4}, {tie.x + 10, tie.y + 34}, {tie.x, tie.y + 44}, {tie.x - 10, tie.y + 34}}, true, 0.8); }, look);
}

void style6Braids(cairo_t* cr, Canvas&, const HairLook& look) {
    paintHair(cr, [&] { pathSmooth(cr, crownArc(2, 260), true, 0.8); }, look);
    eraseBody(cr);
    for (int side = 0; side < 2; ++side) {
        std::vector<P> pts{{178, 180}, {168, 250}, {186, 310}, {214, 300}, {200, 250}, {196, 190}};
        // This piece reaches down to y = 310 and the braid starts around y = 296, so the braid is
        // painted afterwards to cover the join.
        paintHair(cr, [&] { pathSmooth(cr, side ? mirrored(pts) : pts, true, 0.8); }, look);
        braid(cr, look, side == 1);
    }
    PathFn fringe = [&] { pathFringe(cr, Fringe::MiddlePart, 2); };
    paintHair(cr, fringe, look, true);
    partLine(cr, look);
}

void style7TopBun(cairo_t* cr, Canvas&, const HairLook& look) {
    PathFn bun = [&] { pathEllipse(cr, CX, 62, 46, 40); };
    // The bun spans y = 22 to 102, and the crown painted over it starts near y = 76, which hides
    // its lower part. The gold band is added after the fringe to mark the join.
    paintHair(cr, bun, look, false);
    strandLines(cr, bun, look, {{{222, 60}, {256, 36}, {290, 62}}, {{226, 80}, {256, 56}, {286, 80}}});
    paintHair(cr, [&] { pathSmooth(cr, crownArc(0, 220), true, 0.8); }, look);
    eraseBody(cr);
    PathFn fringe = [&] { pathFringe(cr, Fringe::PulledBack, 0); };
    paintHair(cr, fringe, look, true);
    strandLines(cr, fringe, look, {{{196, 150}, {226, 106}, {256, 96}}, {{316, 150}, {286, 106}, {256, 96}}});
    paint(cr, [&] { pathRoundRect(cr, 224, 90, 64, 12, 6); }, styled(palette::gold, 2.5));
    for (int side = 0; side < 2; ++side) {
        std::vector<P> wisp{{180, 190}, {172, 236}, {182, 270}, {186, 232}, {190, 196}};
        paintHair(cr, [&] { pathSmooth(cr, side ? mirrored(wisp) : wisp, true, 0.8); }, look);
    }
}

// `amp` pushes two outer points outwards and two inner points inwards, the upper inner one by only
// half. `tipY` must stay greater than 510, because the inner point at tipY - 40 has to lie below
// the fixed one at y = 470.
void pathWave(cairo_t* cr, bool right, double tipY, double amp) {
    std::vector<P> pts{{178, 170}, {160, 230}, {176, 290}, {160 - amp, 350}, {178, 410}, {164 - amp, 470}, {192, tipY},
                       {214, tipY - 40}, {200, 470}, {214 + amp, 410}, {198, 350}, {212 + amp * 0.5, 290}, {196, 230}, {204, 176}};
    pathSmooth(cr, right ? mirrored(pts) : pts, true, 0.9);
}

void style8WavyOmbre(cairo_t* cr, Canvas&, const HairLook& look) {
    longBack(cr, look, 520, 110);
    eraseBody(cr);
    for (int side = 0; side < 2; ++side) {
        // The left side swings by 14 px and the right by 8, so the two halves are deliberately not
        // mirror images.
        PathFn wave = [&] { pathWave(cr, side == 1, 540, side ? 8 : 14); };
        paintHair(cr, wave, look);
        std::vector<P> s{{186, 240}, {184, 330}, {190, 440}};
        strandLines(cr, wave, look, {side ? mirrored(s) : s});
    }
    PathFn fringe = [&] { pathFringe(cr, Fringe::SideSwept, 6); };
    paintHair(cr, fringe, look, true);
    strandLines(cr, fringe, look, {{{300, 96}, {260, 120}, {210, 170}}});
}

void style9SpaceBuns(cairo_t* cr, Canvas&, const HairLook& look) {
    // Here `side` is -1 or 1 and multiplies the distance from the centre line, unlike the 0 or 1
    // used with mirrored(). Painting the buns before the crown tucks their lower inner parts
    // behind it.
    for (int side = -1; side <= 1; side += 2) {
        PathFn bun = [&] { curlBlob(cr, CX + side * 70, 84, 40, 38, 7, 0.08); };
        paintHair(cr, bun, look);
        strandLines(cr, bun, look, {{{CX + side * 70 - 24, 80}, {CX + side * 70, 60}, {CX + side * 70 + 24, 80}}});
    }
    paintHair(cr, [&] { pathSmooth(cr, crownArc(0, 236), true, 0.8); }, look);
    eraseBody(cr);
    for (int side = 0; side < 2; ++side) {
        std::vector<P> pts{{178, 176}, {166, 250}, {176, 320}, {194, 280}, {196, 190}};
        paintHair(cr, [&] { pathSmooth(cr, side ? mirrored(pts) : pts, true, 0.8); }, look);
    }
    PathFn fringe = [&] { pathFringe(cr, Fringe::Wispy, 0); };
    paintHair(cr, fringe, look, true);
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 3; ++k) {
            Color c = k == 0 ? palette::yellow : (k == 1 ? palette::mint : palette::pink);
            // Three star clips per side climb outwards: 48, 66 and 84 px from the centre at y =
            // 112, 108 and 104.
            paint(cr, [&] { pathSoftStar(cr, CX + side * (48 + k * 18), 112 - k * 4, 7, 3.5, 5); }, styled(c, 1.8));
        }
    }
}

void style10SidePony(cairo_t* cr, Canvas&, const HairLook& look) {
    paintHair(cr, [&] { pathSmooth(cr, crownArc(2, 220), true, 0.8); }, look);
    eraseBody(cr);
    // Gathered at the right of the neck and laid over the shoulder.
    PathFn tail = [&] {
        pathSmooth(cr, {{300, 236}, {330, 250}, {332, 320}, {316, 400}, {326, 470}, {300, 520}, {292, 450},
                        {286, 380}, {292, 300}, {282, 250}},
                   true, 0.9);
    };
    paintHair(cr, tail, look);
    strandLines(cr, tail, look, {{{312, 260}, {312, 360}, {306, 470}}});
    paint(cr, [&] { pathEllipse(cr, 306, 246, 20, 11); }, styled(palette::sky, 2.5));
    std::vector<P> sideLock{{334, 150}, {352, 200}, {342, 252}, {320, 246}, {332, 208}};
    paintHair(cr, [&] { pathSmooth(cr, sideLock, true, 0.8); }, look);
    PathFn fringe = [&] { pathFringe(cr, Fringe::SideSwept, 4); };
    paintHair(cr, fringe, look, true);
    strandLines(cr, fringe, look, {{{310, 100}, {264, 124}, {214, 166}}});
}

// The curl reaches 1.8 * r above `at` and r below it, 27 and 15 px for r = 15, so its upper part
// overlaps the lock it hangs from. The inner stroke is an open arc of about 223 degrees.
void curlyTip(cairo_t* cr, const HairLook& look, P at, double r) {
    PathFn curl = [&] { pathSmooth(cr, {{at.x - r, at.y - r * 1.8}, {at.x + r, at.y - r * 1.6}, {at.x + r * 1.2, at.y}, {at.x, at.y + r}, {at.x - r * 1.1, at.y}}, true, 0.9); };
    paintHair(cr, curl, look);
    stroke(cr, [&] { cairo_arc(cr, at.x, at.y - r * 0.2, r * 0.55, 0.3, 4.2); }, look.base.darker(0.5).withAlpha(0.6), 2.2);
}

void style11LongCurls(cairo_t* cr, Canvas&, const HairLook& look) {
    longBack(cr, look, 500, 104);
    eraseBody(cr);
    for (int side = 0; side < 2; ++side) {
        PathFn lock = [&] { pathFrontLock(cr, side == 1, 470, 46, 4); };
        paintHair(cr, lock, look);
        for (int k = 0; k < 3; ++k) {
            // The curls sit at x = 196, 210 and 224 with the middle one 18 px lower, grouped
            // around the lock's tip at (212, 470).
            P at{196.0 + k * 14, 470.0 + (k == 1 ? 18 : 0)};
            curlyTip(cr, look, side ? mirror(at) : at, 15);
        }
    }
    PathFn fringe = [&] { pathFringe(cr, Fringe::Wispy, 8); };
    paintHair(cr, fringe, look, true);
    for (int side = -1; side <= 1; side += 2) {
        paint(cr, [&] { pathFlower(cr, CX + side * 74, 120, 14, 5, 0.3); }, styled(palette::white, 2));
        paint(cr, [&] { pathCircle(cr, CX + side * 74, 120, 5); }, styled(palette::gold, 1.5));
    }
}

void defaultShoulderLength(cairo_t* cr, const HairLook& look) {
    PathFn back = [&] {
        pathSmooth(cr, symmetric({{CX, 76}, {CX - 72, 88}, {CX - 100, 150}, {CX - 104, 250}, {CX - 100, 330},
                                  {CX - 70, 350}, {CX, 356}}),
                   true, 0.8);
    };
    paintHair(cr, back, look);
    eraseBody(cr);
    for (int side = 0; side < 2; ++side) {
        // The jump from (172, 320) out to (152, 352) gives the ends their outward flick.
        std::vector<P> pts{{178, 176}, {162, 240}, {172, 320}, {152, 352}, {196, 346}, {206, 300}, {194, 240}, {198, 180}};
        paintHair(cr, [&] { pathSmooth(cr, side ? mirrored(pts) : pts, true, 0.8); }, look);
    }
    PathFn fringe = [&] { pathFringe(cr, Fringe::SideSwept, 4); };
    paintHair(cr, fringe, look, true);
    strandLines(cr, fringe, look, {{{300, 98}, {262, 122}, {216, 162}}});
}

}  // namespace

// Style 11 is the default case, so any number outside 0 to 10, negative ones included, draws the
// long curls. A new style needs a case here and a higher hairStyleCount in the header.
void drawHairStyle(Canvas& c, int n) {
    cairo_t* cr = c.cr();
    auto look = [](std::uint32_t base, std::uint32_t tip) { return HairLook{Color::hex(base), Color::hex(tip)}; };
    switch (n) {
    case 0: style0LongStraight(cr, c, look(0x7A4528, 0x8E5532)); break;
    case 1: style1Ponytail(cr, c, look(0xFF8FC4, 0xFF8FC4)); break;
    case 2: style2Pigtails(cr, c, look(0xF5C85A, 0xF5C85A)); break;
    case 3: style3Bob(cr, c, look(0x2A2036, 0x2A2036)); break;
    case 4: style4Pixie(cr, c, look(0xD8C8F8, 0xD8C8F8)); break;
    case 5: style5Afro(cr, c, look(0x3A2418, 0x3A2418)); break;
    case 6: style6Braids(cr, c, look(0xC8502C, 0xC8502C)); break;
    case 7: style7TopBun(cr, c, look(0x5A3A26, 0x5A3A26)); break;
    case 8: style8WavyOmbre(cr, c, look(0x3B4FA8, 0x7FD8F0)); break;
    case 9: style9SpaceBuns(cr, c, look(0x9A5CE0, 0xFF9AD0)); break;
    case 10: style10SidePony(cr, c, look(0xE0A64A, 0xE0A64A)); break;
    default: style11LongCurls(cr, c, look(0x8FE3C8, 0xF0FFF8)); break;
    }
}

void drawDefaultHair(Canvas& c, int skin) {
    const rig::SkinTone t = rig::skinTone(skin);
    // The same colour for base and tip means hairStyle adds no ombre. `skin` goes to rig::skinTone
    // without a range check here.
    defaultShoulderLength(c.cr(), HairLook{t.hair, t.hair});
}

}  // namespace art
