/*
 * Draws shoes, bags, necklaces, earrings and headwear as layered cairo shapes in the figure's own
 * coordinates, with y growing downwards. Each public draw function hands the canvas's context and
 * a design number to a switch that paints one design. Later shapes cover earlier ones, so the
 * order of calls is the layering. Shoes are drawn for one foot and mirrored, most bags are placed
 * from the grip point, necklaces follow a curve around the centre line CX, and earrings start from
 * the ear positions.
 */
#include "Accessories.h"

#include "Garment.h"

#include <cmath>

namespace art {

namespace {

using namespace garment;
using rig::CX;

// Sets gloss after styled() has built the rest, so the value given here replaces whatever styled()
// chose.
Style shiny(Color c, double lw = 2.5, double gloss = 0.7) {
    Style s = styled(c, lw);
    s.gloss = gloss;
    return s;
}

// ---- Shoes -------------------------------------------------------------------------------

// The left shoe's outline from `topY` down, `m` px off the foot.
std::vector<P> shoeShape(double topY, double m, double toe = 0) {
    // Runs clockwise from the top left corner. `m` widens the sides but not the two bottom points,
    // and `toe` pushes the front outwards by 0.3 and down by 0.2 of its value. With m 4 and toe 4
    // the top spans x 210 to 252 and the lowest points lie at y 1010.8. `topY` has to stay above
    // the fixed points near 970, or the outline folds over itself; callers pass 900 to 956.
    return {{214 - m, topY}, {248 + m, topY}, {250 + m, 972}, {250 + m + toe * 0.3, 996}, {240, 1010 + toe * 0.2},
            {220, 1010 + toe * 0.2}, {209 - m - toe * 0.3, 1000}, {211 - m, 970}};
}

// Paints the left shoe, then runs the same drawing again mirrored about x = CX. The flag is true
// for the mirrored pass; the designs below ignore it and rely on symmetry alone.
void bothFeet(cairo_t* cr, const std::function<void(bool)>& one) {
    one(false);
    cairo_save(cr);
    // Cairo applies the transform set last to the points first, so x is negated and then shifted,
    // giving 2 * CX - x: a point at CX - 20 lands on CX + 20. With the two calls swapped the
    // result would be -x - 2 * CX, far off to the left.
    cairo_translate(cr, 2 * CX, 0);
    cairo_scale(cr, -1, 1);
    one(true);
    cairo_restore(cr);
}

// The lower corners are cut by raising them 4 px, which leaves a flat base from x 220 to 240. The
// width is fixed, so only the height adapts to the shoe.
void sole(cairo_t* cr, Color c, double top, double bottom) {
    shape(cr, {{207, top}, {253, top}, {253, bottom - 4}, {240, bottom}, {220, bottom}, {207, bottom - 4}}, styled(c, 2.5), 0.3);
}

void shoes(cairo_t* cr, int n) {
    switch (n) {
    case 0:  // sneakers
        bothFeet(cr, [&](bool) {
            shape(cr, shoeShape(944, 4, 4), shiny(palette::white, 2.8, 0.4));
            shape(cr, {{212, 978}, {250, 978}, {252, 994}, {210, 994}}, styled(Color::hex(0xFF7EB6), 2.2), 0.3);
            // Starts at 992, so it covers the last 2 px of the pink band, which ends at 994.
            sole(cr, Color::hex(0xF4F4F8), 992, 1012);
            // Laces at y 952, 960 and 968, all above the band's top at 978.
            for (int k = 0; k < 3; ++k) {
                stroke(cr, [&] { cairo_move_to(cr, 222, 952 + k * 8); cairo_line_to(cr, 240, 952 + k * 8); }, Color::hex(0xFF4F9A), 3);
            }
        });
        break;
    case 1:  // red pumps with a bow
        bothFeet(cr, [&](bool) {
            shape(cr, {{212, 968}, {230, 976}, {249, 968}, {252, 996}, {240, 1010}, {220, 1010}, {208, 998}}, shiny(Color::hex(0xE02E4A)), 0.5);
            // A flat shadow-like ellipse from y 1009 to 1015; the part below the shoe's lowest
            // points at 1010 stays visible even though both are close together.
            fill(cr, [&] { pathEllipse(cr, 230, 1012, 20, 3); }, Color::hex(0x7A1020));
            // The loops have a radius of 7 and centres 14 apart, so they just touch at x 231.
            paint(cr, [&] { pathEllipse(cr, 224, 976, 7, 5); pathEllipse(cr, 238, 976, 7, 5); }, styled(Color::hex(0xFF8FA8), 2));
        });
        break;
    case 2:  // ankle boots
        bothFeet(cr, [&](bool) {
            shape(cr, shoeShape(900, 6, 4), shiny(Color::hex(0x9A5B34), 2.8, 0.4));
            shape(cr, {{207, 900}, {255, 900}, {256, 916}, {206, 916}}, styled(Color::hex(0xE9D7C0), 2.2), 0.2);
            sole(cr, Color::hex(0x4A2A18), 998, 1014);
            // Each lace drops 6 px from left to right, and the next starts 12 px lower: 930 to
            // 936, 942 to 948, 954 to 960.
            for (int k = 0; k < 3; ++k) {
                stroke(cr, [&] { cairo_move_to(cr, 222, 930 + k * 12); cairo_line_to(cr, 238, 936 + k * 12); }, Color::hex(0xF2D4A8), 2.5);
            }
        });
        break;
    case 3:  // ballet flats
        bothFeet(cr, [&](bool) {
            shape(cr, {{210, 976}, {230, 984}, {250, 976}, {252, 998}, {240, 1010}, {220, 1010}, {208, 998}}, shiny(Color::hex(0xFFB8D0), 2.5, 0.5));
            paint(cr, [&] { pathEllipse(cr, 223, 984, 7, 5); pathEllipse(cr, 237, 984, 7, 5); }, styled(Color::hex(0xFF6F9C), 2));
            paint(cr, [&] { pathCircle(cr, 230, 984, 3.5); }, styled(Color::hex(0xFF6F9C), 1.5));
        });
        break;
    case 4:  // knee-high boots
        bothFeet(cr, [&](bool) {
            std::vector<P> boot = trouserLeg(1.0, 3, 4);
            std::vector<P> cut;
            for (const P& p : boot) {
                cut.push_back(P{p.x, std::max(p.y, 800.0)});
            }
            cairo_save(cr);
            // Keeps only the part of the leg outline between y 804 and 1004, so the trouser shape
            // reads as a boot shaft that stops at the knee.
            cairo_rectangle(cr, 0, 804, rig::W, 200);
            cairo_clip(cr);
            shape(cr, boot, shiny(Color::hex(0x2E2438), 2.8, 0.5));
            // A cairo clip can only shrink, so restoring the saved state is what lets the foot,
            // cuff and sole below draw in full.
            cairo_restore(cr);
            shape(cr, shoeShape(930, 6, 4), shiny(Color::hex(0x2E2438), 2.8, 0.5));
            // Spans y 800 to 822 and so hides the straight edge the clip left at 804. Moving the
            // cuff means moving the clip too.
            shape(cr, {{204, 800}, {254, 800}, {254, 822}, {204, 822}}, styled(Color::hex(0x4A3A5C), 2.5), 0.2);
            sole(cr, Color::hex(0x18121E), 1000, 1014);
        });
        break;
    case 5:  // gold sandals
        bothFeet(cr, [&](bool) {
            // Painted first here, unlike in the closed shoes, because the straps have to lie on
            // top of it.
            sole(cr, Color::hex(0xC58A4A), 1000, 1010);
            const Color gold = Color::hex(0xFFC93C);
            for (int k = 0; k < 2; ++k) {
                // Every strap is stroked twice along one path: 7 px dark, then 4 px gold, leaving
                // a 1.5 px dark edge on each side. In the other order the gold would vanish under
                // the dark stroke.
                stroke(cr, [&] { cairo_move_to(cr, 213, 972 + k * 16); cairo_curve_to(cr, 224, 966 + k * 16, 238, 966 + k * 16, 248, 972 + k * 16); }, gold.darker(0.4), 7);
                stroke(cr, [&] { cairo_move_to(cr, 213, 972 + k * 16); cairo_curve_to(cr, 224, 966 + k * 16, 238, 966 + k * 16, 248, 972 + k * 16); }, gold, 4);
            }
            stroke(cr, [&] { cairo_move_to(cr, 220, 944); cairo_line_to(cr, 244, 944); }, gold.darker(0.4), 7);
            stroke(cr, [&] { cairo_move_to(cr, 220, 944); cairo_line_to(cr, 244, 944); }, gold, 4);
            paint(cr, [&] { pathCircle(cr, 232, 944, 5); }, shiny(Color::hex(0x5BD1E0), 1.5));
        });
        break;
    case 6:  // Mary Janes with frilly socks
        bothFeet(cr, [&](bool) {
            shape(cr, shoeShape(920, 3, 0), styled(palette::white, 2.5, 0.4));
            // Frill circles of radius 6 set 9 px apart from x 212 to 248, so neighbours overlap
            // and the sock's top edge at 920 is covered without gaps.
            for (int k = 0; k < 5; ++k) {
                paint(cr, [&] { pathCircle(cr, 212 + k * 9, 922, 6); }, styled(palette::white, 2, 0.3));
            }
            // Goes over the sock, hiding it from about y 972 down.
            shape(cr, {{210, 972}, {230, 978}, {250, 972}, {252, 998}, {240, 1010}, {220, 1010}, {208, 998}}, shiny(Color::hex(0x2A2233), 2.5, 0.7));
            stroke(cr, [&] { cairo_move_to(cr, 212, 962); cairo_line_to(cr, 250, 962); }, Color::hex(0x2A2233), 6);
            paint(cr, [&] { pathCircle(cr, 244, 962, 4); }, shiny(Color::hex(0xE0C060), 1.5));
        });
        break;
    case 7:  // yellow rain boots
        bothFeet(cr, [&](bool) {
            shape(cr, {{204, 860}, {258, 860}, {256, 900}, {252, 970}, {252, 998}, {240, 1010}, {220, 1010}, {208, 998}, {210, 900}},
                  shiny(Color::hex(0xFFD23F), 2.8, 0.6), 0.4);
            sole(cr, palette::white, 998, 1014);
            paint(cr, [&] { pathCircle(cr, 231, 900, 8); }, styled(Color::hex(0x4FB3E8), 2));
        });
        break;
    case 8:  // glitter platform heels
        bothFeet(cr, [&](bool) {
            // One style serves both the upper and the platform, so the two parts match.
            Style glitter = shiny(Color::hex(0xA56BF0), 2.5, 0.5);
            glitter.pattern = Pattern{PatternKind::Sparkles, palette::white.withAlpha(0.9), palette::white, 0.4};
            shape(cr, {{212, 958}, {230, 966}, {249, 958}, {252, 990}, {208, 990}}, glitter, 0.5);
            stroke(cr, [&] { cairo_move_to(cr, 218, 944); cairo_line_to(cr, 244, 944); }, Color::hex(0x7A3FC8), 6);
            shape(cr, {{206, 988}, {254, 988}, {254, 1012}, {206, 1012}}, glitter, 0.2);
        });
        break;
    default:  // bunny slippers
        bothFeet(cr, [&](bool) {
            const Color fluff = Color::hex(0xFFF4F8);
            // Ears come before the slipper: they reach down to y 958, and the slipper's top at 956
            // covers their ends.
            paint(cr, [&] { pathEllipse(cr, 222, 938, 7, 20); pathEllipse(cr, 240, 938, 7, 20); }, styled(fluff, 2.5, 0.4));
            fill(cr, [&] { pathEllipse(cr, 222, 940, 3.5, 13); pathEllipse(cr, 240, 940, 3.5, 13); }, Color::hex(0xFFB3C7));
            shape(cr, shoeShape(956, 7, 6), styled(fluff, 2.8, 0.5), 0.7);
            fill(cr, [&] { pathCircle(cr, 224, 978, 2.6); pathCircle(cr, 238, 978, 2.6); }, Color::hex(0x3A2340));
            fill(cr, [&] { pathEllipse(cr, 231, 988, 3.5, 2.5); }, Color::hex(0xFF8FB1));
        });
        break;
    }
}

// ---- Bags --------------------------------------------------------------------------------

const P kGrip = rig::gripPoint;

// Both control points sit straight above the ends, so with level ends the curve rises by three
// quarters of `lift`. The first bag starts at gy + 40 with lift 56, rises 42 and peaks at gy - 2,
// in the hand. All handles below peak within 6 px of the grip, so a change to an end height needs
// a matching lift.
void handle(cairo_t* cr, P a, P b, double lift, Color c, double width = 7) {
    auto path = [&] {
        cairo_move_to(cr, a.x, a.y);
        cairo_curve_to(cr, a.x, a.y - lift, b.x, b.y - lift, b.x, b.y);
    };
    // The wider dark stroke goes first and shows as a 1.5 px edge on each side.
    stroke(cr, path, c.darker(0.55), width + 3);
    stroke(cr, path, c, width);
}

void bags(cairo_t* cr, int n) {
    const double gx = kGrip.x, gy = kGrip.y;
    switch (n) {
    case 0: {  // structured handbag with a gold clasp
        const Color pink = Color::hex(0xFF8FB8);
        handle(cr, {gx - 30, gy + 40}, {gx + 30, gy + 40}, 56, pink.darker(0.1));
        shape(cr, {{gx - 50, gy + 40}, {gx + 50, gy + 40}, {gx + 60, gy + 120}, {gx - 60, gy + 120}}, shiny(pink, 3, 0.5), 0.3);
        // The flap shares the body's top corners and hangs down to gy + 80 at the centre; the
        // clasp, from gy + 70 to gy + 86, straddles that tip.
        shape(cr, {{gx - 50, gy + 40}, {gx + 50, gy + 40}, {gx + 46, gy + 70}, {gx, gy + 80}, {gx - 46, gy + 70}}, styled(pink.darker(0.12), 3), 0.4);
        paint(cr, [&] { pathRoundRect(cr, gx - 9, gy + 70, 18, 16, 5); }, shiny(Color::hex(0xFFD35A), 2));
        break;
    }
    case 1: {  // envelope clutch, held in the hand
        const Color gold = Color::hex(0xF7C948);
        Style s = shiny(gold, 3, 0.6);
        s.pattern = Pattern{PatternKind::Sparkles, palette::white.withAlpha(0.8), palette::white, 0.4};
        // Reaches from gy - 16 to gy + 36, so the grip point falls inside the clutch and no handle
        // is needed.
        shape(cr, {{gx - 52, gy - 16}, {gx + 52, gy - 16}, {gx + 52, gy + 36}, {gx - 52, gy + 36}}, s, 0.2);
        shape(cr, {{gx - 52, gy - 16}, {gx + 52, gy - 16}, {gx, gy + 20}}, styled(gold.darker(0.12), 2.5), 0.1);
        paint(cr, [&] { pathDiamond(cr, gx, gy + 18, 8, 10); }, shiny(Color::hex(0xFF5C8A), 2));
        break;
    }
    case 2: {  // striped canvas tote
        const Color cream = Color::hex(0xFFF3DC);
        // The ends sit at gy + 60, 4 px below the bag's top edge, so the body painted next covers
        // them.
        handle(cr, {gx - 26, gy + 60}, {gx + 26, gy + 60}, 80, Color::hex(0x2C3E8C), 6);
        shape(cr, {{gx - 56, gy + 56}, {gx + 56, gy + 56}, {gx + 50, gy + 170}, {gx - 50, gy + 170}},
              patterned(cream, {PatternKind::StripesV, Color::hex(0x2C3E8C).withAlpha(0.85), palette::white, 1.1}), 0.2);
        paint(cr, [&] { pathHeart(cr, gx, gy + 110, 34); }, styled(Color::hex(0xFF6F9C), 2.5));
        break;
    }
    case 3: {  // heart purse on a chain
        const Color red = Color::hex(0xE8384F);
        cairo_save(cr);
        const double dash[] = {6, 3};
        // The dash of 6 px on and 3 px off is part of the cairo state. Saving around it keeps the
        // dashes on the chain; left set, they could break up the outline of the heart as well.
        cairo_set_dash(cr, dash, 2, 0);
        handle(cr, {gx - 30, gy + 58}, {gx + 30, gy + 58}, 78, Color::hex(0xFFD35A), 5);
        cairo_restore(cr);
        paint(cr, [&] { pathHeart(cr, gx, gy + 96, 110); }, shiny(red, 3, 0.8));
        paint(cr, [&] { pathCircle(cr, gx, gy + 78, 7); }, shiny(Color::hex(0xFFD35A), 2));
        break;
    }
    case 4: {  // drawstring bucket bag
        const Color teal = Color::hex(0x27B5B0);
        handle(cr, {gx - 34, gy + 50}, {gx + 34, gy + 50}, 60, teal.darker(0.2), 6);
        shape(cr, {{gx - 44, gy + 44}, {gx + 44, gy + 44}, {gx + 56, gy + 140}, {gx + 40, gy + 160}, {gx - 40, gy + 160}, {gx - 56, gy + 140}}, shiny(teal, 3, 0.4), 0.5);
        seam(cr, {{gx - 46, gy + 60}, {gx, gy + 66}, {gx + 46, gy + 60}}, palette::white, 3, true);
        // The cord ends at gy + 96, inside the bead of radius 6 centred at gy + 100, which hides
        // the loose end.
        stroke(cr, [&] { cairo_move_to(cr, gx + 10, gy + 64); cairo_line_to(cr, gx + 14, gy + 96); }, palette::white, 3);
        paint(cr, [&] { pathCircle(cr, gx + 14, gy + 100, 6); }, styled(palette::white, 2));
        break;
    }
    case 5: {  // crossbody satchel on a long strap from the left shoulder
        const Color brown = Color::hex(0xA8663C);
        // This bag uses fixed coordinates instead of the grip point, because the strap is tied to
        // the shoulder. The strap runs on to y 560, and the satchel's top at 548 covers its last
        // stretch.
        stroke(cr, [&] { cairo_move_to(cr, 208, 340); cairo_line_to(cr, 336, 560); }, brown.darker(0.55), 11);
        stroke(cr, [&] { cairo_move_to(cr, 208, 340); cairo_line_to(cr, 336, 560); }, brown, 7);
        shape(cr, {{300, 548}, {380, 548}, {384, 626}, {296, 626}}, shiny(brown, 3, 0.4), 0.3);
        shape(cr, {{300, 548}, {380, 548}, {378, 590}, {340, 598}, {302, 590}}, styled(brown.darker(0.15), 3), 0.4);
        paint(cr, [&] { pathRoundRect(cr, 332, 584, 16, 14, 4); }, shiny(Color::hex(0xFFD35A), 2));
        break;
    }
    case 6: {  // wicker basket bag with a flower
        const Color straw = Color::hex(0xE2B46A);
        handle(cr, {gx - 36, gy + 50}, {gx + 36, gy + 50}, 62, straw.darker(0.15), 7);
        Style weave = styled(straw, 3);
        weave.pattern = Pattern{PatternKind::Gingham, straw.darker(0.4), palette::white, 0.5};
        shape(cr, {{gx - 58, gy + 48}, {gx + 58, gy + 48}, {gx + 48, gy + 140}, {gx - 48, gy + 140}}, weave, 0.5);
        // The rim, from gy + 44 to gy + 58, is painted last of the three so that it hides both the
        // body's top edge at gy + 48 and the handle's ends at gy + 50.
        shape(cr, {{gx - 60, gy + 44}, {gx + 60, gy + 44}, {gx + 60, gy + 58}, {gx - 60, gy + 58}}, styled(straw.darker(0.15), 2.5), 0.3);
        paint(cr, [&] { pathFlower(cr, gx + 26, gy + 74, 18, 5, 0.2); }, styled(Color::hex(0xFF8FB1), 2));
        paint(cr, [&] { pathCircle(cr, gx + 26, gy + 74, 6); }, styled(Color::hex(0xFFD35A), 1.5));
        break;
    }
    case 7: {  // star purse
        handle(cr, {gx - 22, gy + 58}, {gx + 22, gy + 58}, 70, Color::hex(0x8A4FD8), 5);
        paint(cr, [&] { pathSoftStar(cr, gx, gy + 110, 66, 32, 5); }, shiny(Color::hex(0xFFD23F), 3, 0.7));
        fill(cr, [&] { pathCircle(cr, gx - 12, gy + 104, 4); pathCircle(cr, gx + 12, gy + 104, 4); }, Color::hex(0x3A2340));
        // With y pointing down, an arc from 0.3 to pi - 0.3 passes through the bottom of the
        // circle, which makes a smile; stopping 0.3 short at each end keeps the corners below the
        // centre.
        stroke(cr, [&] { cairo_arc(cr, gx, gy + 114, 9, 0.3, M_PI - 0.3); }, Color::hex(0x3A2340), 3);
        break;
    }
    default: {  // boutique shopping bag with a bow
        const Color white = Color::hex(0xFFF8FB);
        handle(cr, {gx - 22, gy + 54}, {gx + 22, gy + 54}, 66, Color::hex(0xFF6F9C), 4);
        shape(cr, {{gx - 50, gy + 50}, {gx + 50, gy + 50}, {gx + 50, gy + 156}, {gx - 50, gy + 156}}, styled(white, 3, 0.7), 0.1);
        shape(cr, {{gx - 50, gy + 96}, {gx + 50, gy + 96}, {gx + 50, gy + 112}, {gx - 50, gy + 112}}, styled(Color::hex(0xFF8FB8), 2), 0.1);
        // Two loops of radius 14 centred 14 px either side of gx meet exactly at gx, where the
        // knot painted next covers the join.
        paint(cr, [&] { pathEllipse(cr, gx - 14, gy + 102, 14, 10); pathEllipse(cr, gx + 14, gy + 102, 14, 10); }, styled(Color::hex(0xFF6F9C), 2.5));
        paint(cr, [&] { pathCircle(cr, gx, gy + 103, 6); }, styled(Color::hex(0xFF4F8A), 2));
        paint(cr, [&] { pathHeart(cr, gx, gy + 134, 22); }, styled(Color::hex(0xFFC93C), 2));
        break;
    }
    }
}

// ---- Necklaces ---------------------------------------------------------------------------

// A point on a necklace hanging from the sides of the neck down to `dropY` at the centre.
P necklaceAt(double u, double dropY, double spread = 30) {
    // Half an ellipse: u 0 gives (CX - spread, 328), u 0.5 gives (CX, dropY) and u 1 gives (CX +
    // spread, 328). With dropY 362, u 0.25 lies about 21 px left of CX at y 352. dropY has to
    // exceed 328 for the curve to hang downwards.
    const double a = u * M_PI;  // 0 = left end, pi = right end
    return P{CX - std::cos(a) * spread, 328 + std::sin(a) * (dropY - 328)};
}

// Approximates the necklace curve with 24 straight segments and strokes it twice, dark and 2 px
// wider first, so a 1 px edge remains on each side. The path is a lambda so that it can be built
// afresh for each stroke.
void chain(cairo_t* cr, double dropY, Color c, double width, double spread = 30) {
    auto path = [&] {
        for (int i = 0; i <= 24; ++i) {
            // Dividing by 24.0 matters: whole-number division would give 0 for every point but the
            // last.
            P p = necklaceAt(i / 24.0, dropY, spread);
            if (i == 0) {
                cairo_move_to(cr, p.x, p.y);
            } else {
                cairo_line_to(cr, p.x, p.y);
            }
        }
    };
    stroke(cr, path, c.darker(0.5), width + 2);
    stroke(cr, path, c, width);
}

void beads(cairo_t* cr, double dropY, int count, double r, const std::function<Color(int)>& color, double spread = 31) {
    for (int i = 0; i < count; ++i) {
        // Each bead sits in the middle of its equal share of the curve, so none lands on the very
        // ends. An odd count puts one exactly at the lowest point: of 17 beads, number 8 gets 8.5
        // / 17 = 0.5. A count of 0 draws nothing.
        P p = necklaceAt((i + 0.5) / count, dropY, spread);
        paint(cr, [&] { pathCircle(cr, p.x, p.y, r); }, shiny(color(i), 1.6, 0.8));
    }
}

void necklaces(cairo_t* cr, int n) {
    const Color gold = Color::hex(0xFFC93C);
    switch (n) {
    case 0:
        beads(cr, 362, 17, 5, [](int) { return Color::hex(0xFFF8F0); });
        break;
    case 1:
        chain(cr, 366, gold, 2.2);
        // Centred 10 px below the chain's lowest point and painted after it, so the pendant
        // appears to hang from the chain.
        paint(cr, [&] { pathHeart(cr, CX, 376, 24); }, shiny(Color::hex(0xFF4F7A), 2));
        break;
    case 2: {
        // Follows the neck instead of the hanging curve: the middle dips to 300 + 0.75 * 6 =
        // 304.5.
        stroke(cr, [&] { cairo_move_to(cr, CX - 19, 300); cairo_curve_to(cr, CX - 8, 306, CX + 8, 306, CX + 19, 300); }, Color::hex(0x1E1428), 9);
        paint(cr, [&] { pathDiamond(cr, CX, 312, 7, 10); }, shiny(Color::hex(0x5BC8F0), 1.8));
        break;
    }
    case 3:
        // The chains bottom out at 352, 376 and 402, and the lower ones also spread wider so that
        // they stay apart at the sides.
        chain(cr, 352, gold, 2);
        chain(cr, 376, gold, 2, 34);
        chain(cr, 402, gold, 2, 38);
        for (int k = 0; k < 3; ++k) {
            // Gives 360, 384 and 408, a few pixels below the lowest points of the three chains.
            // The pendants grow from radius 6 to 8; a change to a chain's drop has to be repeated
            // here.
            const double y = 354 + k * 24 + 6;
            paint(cr, [&] { pathCircle(cr, CX, y, 6 + k); }, shiny(gold, 1.8));
        }
        break;
    case 4:
        beads(cr, 368, 13, 7, [](int i) {
            static const Color rainbow[] = {Color::hex(0xFF5C7A), Color::hex(0xFF9B3D), Color::hex(0xFFD23F),
                                            Color::hex(0x7ED957), Color::hex(0x4FB3E8), Color::hex(0xA56BF0)};
            // The 6 must match the length of the array. With 13 beads, numbers 0, 6 and 12 share
            // the first colour.
            return rainbow[i % 6];
        });
        break;
    case 5: {
        const Color silver = Color::hex(0xE6ECF5);
        chain(cr, 346, silver, 3, 28);
        for (int i = 0; i < 9; ++i) {
            // The stones follow a curve 4 px lower than the chain and are moved down another 6 px,
            // so they dangle under it. Number 4 falls on the centre line, where the larger stone
            // is painted over it afterwards.
            P p = necklaceAt((i + 0.5) / 9, 350, 28);
            paint(cr, [&] { pathDiamond(cr, p.x, p.y + 6, 5, 9); }, shiny(i % 2 ? Color::hex(0xBFE8FF) : palette::white, 1.6));
        }
        paint(cr, [&] { pathDiamond(cr, CX, 366, 9, 14); }, shiny(Color::hex(0x7FD0FF), 2));
        break;
    }
    case 6:
        chain(cr, 416, Color::hex(0xDCE3EE), 2, 32);
        paint(cr, [&] { pathSoftStar(cr, CX, 424, 16, 7, 5); }, shiny(Color::hex(0xE8EEF8), 2.2));
        break;
    default: {
        const Color pink = Color::hex(0xFF8FB8);
        // The same neck curve as the black choker, stroked 10 px dark and then 7 px pink.
        stroke(cr, [&] { cairo_move_to(cr, CX - 19, 300); cairo_curve_to(cr, CX - 8, 306, CX + 8, 306, CX + 19, 300); }, pink.darker(0.4), 10);
        stroke(cr, [&] { cairo_move_to(cr, CX - 19, 300); cairo_curve_to(cr, CX - 8, 306, CX + 8, 306, CX + 19, 300); }, pink, 7);
        paint(cr, [&] { pathEllipse(cr, CX - 13, 310, 12, 8); pathEllipse(cr, CX + 13, 310, 12, 8); }, styled(pink, 2));
        paint(cr, [&] { pathCircle(cr, CX, 310, 5); }, styled(pink.darker(0.1), 2));
        break;
    }
    }
}

// ---- Earrings ----------------------------------------------------------------------------

void bothEars(const std::function<void(P)>& one) {
    // Hands over a hanging point 15 px below each ear and 1 px outwards. Nothing is mirrored,
    // unlike with the feet, so a lopsided design leans the same way on both sides.
    one(P{rig::leftEar.x - 1, rig::leftEar.y + 15});
    one(P{rig::rightEar.x + 1, rig::rightEar.y + 15});
}

void earrings(cairo_t* cr, int n) {
    const Color gold = Color::hex(0xFFC93C);
    bothEars([&](P e) {
        switch (n) {
        case 0:
            paint(cr, [&] { pathCircle(cr, e.x, e.y, 6); }, shiny(Color::hex(0xFFF8F0), 1.8, 0.9));
            break;
        case 1:
            // Centre 14 px down with radius 14: the top of the hoop touches the hanging point.
            stroke(cr, [&] { cairo_arc(cr, e.x, e.y + 14, 14, 0, 2 * M_PI); }, gold.darker(0.5), 6);
            stroke(cr, [&] { cairo_arc(cr, e.x, e.y + 14, 14, 0, 2 * M_PI); }, gold, 3.5);
            break;
        case 2:
            // The short wire is painted first so that the drop covers its lower end; the star and
            // heart designs work the same way.
            stroke(cr, [&] { cairo_move_to(cr, e.x, e.y); cairo_line_to(cr, e.x, e.y + 8); }, gold, 2);
            paint(cr, [&] { pathTeardrop(cr, e.x, e.y + 22, 8, 22); }, shiny(Color::hex(0x4FB3E8), 1.8));
            break;
        case 3:
            stroke(cr, [&] { cairo_move_to(cr, e.x, e.y); cairo_line_to(cr, e.x, e.y + 10); }, gold, 2);
            paint(cr, [&] { pathSoftStar(cr, e.x, e.y + 20, 11, 5, 5); }, shiny(gold, 1.8));
            break;
        case 4:
            stroke(cr, [&] { cairo_move_to(cr, e.x, e.y); cairo_line_to(cr, e.x, e.y + 10); }, Color::hex(0xE6ECF5), 2);
            paint(cr, [&] { pathHeart(cr, e.x, e.y + 19, 18); }, shiny(Color::hex(0xFF5C8A), 1.8));
            break;
        case 5:
            paint(cr, [&] { pathCircle(cr, e.x, e.y + 2, 4.5); }, shiny(gold, 1.5));
            // Widens from 6 px at the top to 18 px at the bottom, starting just under the stud.
            shape(cr, {{e.x - 3, e.y + 6}, {e.x + 3, e.y + 6}, {e.x + 9, e.y + 40}, {e.x - 9, e.y + 40}}, styled(Color::hex(0xFF6F9C), 1.8), 0.3);
            break;
        case 6:
            // The stems end at e.y + 22 and e.y + 20, within the cherries of radius 6 painted over
            // them at + 26 and + 25. The uneven offsets keep the pair from looking like a copy.
            stroke(cr, [&] { cairo_move_to(cr, e.x, e.y); cairo_curve_to(cr, e.x + 2, e.y + 10, e.x - 6, e.y + 16, e.x - 6, e.y + 22); }, Color::hex(0x3C9A3C), 2.2);
            stroke(cr, [&] { cairo_move_to(cr, e.x, e.y); cairo_curve_to(cr, e.x + 2, e.y + 10, e.x + 7, e.y + 16, e.x + 7, e.y + 20); }, Color::hex(0x3C9A3C), 2.2);
            paint(cr, [&] { pathCircle(cr, e.x - 6, e.y + 26, 6); pathCircle(cr, e.x + 7, e.y + 25, 6); }, shiny(Color::hex(0xE8253C), 1.6));
            break;
        default:
            paint(cr, [&] { pathCircle(cr, e.x, e.y + 2, 4); }, shiny(gold, 1.5));
            shape(cr, {{e.x, e.y + 6}, {e.x + 12, e.y + 24}, {e.x, e.y + 46}, {e.x - 12, e.y + 24}}, shiny(gold, 1.8, 0.4), 0.2);
            paint(cr, [&] { pathDiamond(cr, e.x, e.y + 24, 5, 8); }, shiny(Color::hex(0xA56BF0), 1.5));
            paint(cr, [&] { pathTeardrop(cr, e.x, e.y + 54, 5, 12); }, shiny(Color::hex(0xA56BF0), 1.5));
            break;
        }
    });
}

// ---- Headwear ----------------------------------------------------------------------------

void crownPoints(cairo_t* cr, double baseY, double halfW, double height, int points, Color c, Color gem) {
    // Builds a zigzag from the left base corner to the right one. Even steps are tips and odd
    // steps are valleys at 35% of the height, so `points` gives points + 1 tips, two of them at
    // the outer edges. It has to be above zero because it is a divisor.
    std::vector<P> pts{{CX - halfW, baseY}};
    for (int i = 0; i <= points * 2; ++i) {
        const double x = CX - halfW + 2 * halfW * i / (points * 2);
        // 0 at the middle and 1 at the edges; it lowers the outer tips by up to a quarter. With
        // baseY 110, height 70 and 3 points, the outer tips reach y 57.5, the inner two about
        // 45.8, and the valleys lie at 85.5.
        const double mid = std::abs(i - points) / static_cast<double>(points);
        const double tip = baseY - height * (1.0 - 0.25 * mid);
        pts.push_back(P{x, i % 2 == 0 ? tip : baseY - height * 0.35});
    }
    pts.push_back(P{CX + halfW, baseY});
    shape(cr, pts, shiny(c, 3, 0.5), 0.15);
    for (int i = 0; i <= points; ++i) {
        const double x = CX - halfW + 2 * halfW * i / points;
        // Tip i is outline step 2 * i, so this repeats the tip formula above with that value, then
        // lifts the gem 4 px. Both places have to change together or the gems leave their tips.
        const double mid = std::abs(2 * i - points) / static_cast<double>(points);
        paint(cr, [&] { pathCircle(cr, x, baseY - height * (1.0 - 0.25 * mid) - 4, 5); }, shiny(gem, 1.5));
    }
}

void headwear(cairo_t* cr, int n) {
    switch (n) {
    case 0: {  // baseball cap
        const Color red = Color::hex(0xE8384F);
        paint(cr, [&] { pathSmooth(cr, {{164, 150}, {174, 96}, {220, 66}, {292, 66}, {338, 96}, {348, 150}, {256, 138}}, true, 0.8); }, shiny(red, 3, 0.4));
        seam(cr, {{CX, 68}, {CX, 138}}, red.darker(0.5), 2);
        // The brim goes over the dome and its seam, hiding the dome's lower edge and the seam's
        // end at 138.
        paint(cr, [&] { pathSmooth(cr, {{160, 148}, {256, 134}, {352, 148}, {360, 166}, {256, 160}, {152, 166}}, true, 0.7); }, styled(red.darker(0.15), 3));
        paint(cr, [&] { pathCircle(cr, CX, 66, 7); }, styled(red, 2));
        paint(cr, [&] { pathSoftStar(cr, CX, 108, 16, 8, 5); }, styled(palette::white, 2));
        break;
    }
    case 1: {  // beret
        const Color berry = Color::hex(0xC2185B);
        paint(cr, [&] { pathEllipse(cr, 244, 98, 104, 40); }, shiny(berry, 3, 0.4));
        // The band, y 112 to 130, lies over the lower part of the beret, whose ellipse reaches
        // down to 138.
        paint(cr, [&] { pathRoundRect(cr, 182, 112, 140, 18, 9); }, styled(berry.darker(0.2), 3));
        // Starts at y 58, exactly the top of the ellipse (98 - 40), so the stalk grows out of the
        // beret.
        stroke(cr, [&] { cairo_move_to(cr, 250, 58); cairo_line_to(cr, 256, 46); }, berry.darker(0.4), 5);
        break;
    }
    case 2: {  // tiara
        const Color silver = Color::hex(0xE6ECF5);
        // The first nine points trace the peaks from left to right; the last three come back along
        // the lower edge, which arches up to y 104 and leaves an open band instead of a filled
        // front.
        std::vector<P> pts{{184, 126}, {206, 104}, {224, 108}, {240, 86}, {256, 70}, {272, 86}, {288, 108}, {306, 104}, {328, 126}, {316, 126}, {256, 104}, {196, 126}};
        shape(cr, pts, shiny(silver, 2.5, 0.5), 0.3);
        paint(cr, [&] { pathDiamond(cr, CX, 90, 8, 12); }, shiny(Color::hex(0xFF6FAE), 1.8));
        paint(cr, [&] { pathCircle(cr, 222, 112, 4); pathCircle(cr, 290, 112, 4); }, shiny(Color::hex(0x7FD0FF), 1.5));
        break;
    }
    case 3:  // golden crown
        // Three points mean four tips and a valley on the centre line. The band below spans y 100
        // to 118 and covers the crown's straight base at 110.
        crownPoints(cr, 110, 70, 70, 3, Color::hex(0xFFC93C), Color::hex(0xE8384F));
        paint(cr, [&] { pathRoundRect(cr, CX - 74, 100, 148, 18, 6); }, shiny(Color::hex(0xF2B33D), 2.5));
        // Jewels at CX - 40, CX and CX + 40, at mid-height of the band; the middle one gets its
        // own colour.
        for (int k = -1; k <= 1; ++k) {
            paint(cr, [&] { pathCircle(cr, CX + k * 40, 109, 5); }, shiny(k == 0 ? Color::hex(0x4FB3E8) : Color::hex(0x7ED957), 1.5));
        }
        break;
    case 4: {  // flower crown
        stroke(cr, [&] { cairo_move_to(cr, 172, 140); cairo_curve_to(cr, 200, 100, 312, 100, 340, 140); }, Color::hex(0x3C9A3C), 6);
        static const Color petals[] = {Color::hex(0xFF8FB1), Color::hex(0xFFD23F), palette::white, Color::hex(0xC3A6FF), Color::hex(0xFF9B7A)};
        for (int i = 0; i < 7; ++i) {
            // Runs from 0 to 1 over seven flowers: x goes from 176 to 336, while the sine lifts y
            // from 138 at the ends to 106 at flower 3, close to the stem's arch.
            const double u = i / 6.0;
            const double x = 176 + u * 160;
            const double y = 138 - std::sin(u * M_PI) * 32;
            // Leaves go on every second flower and are painted before it, so the petals overlap
            // them.
            if (i % 2 == 1) {
                paint(cr, [&] { pathEllipse(cr, x - 12, y + 6, 9, 5); }, styled(Color::hex(0x5CC25C), 1.8));
            }
            // Five colours for seven flowers, so the last two repeat the first two. The growing
            // angle turns each flower a little further than the one before.
            paint(cr, [&] { pathFlower(cr, x, y, 16, 5, i * 0.5); }, styled(petals[i % 5], 2));
            paint(cr, [&] { pathCircle(cr, x, y, 5); }, styled(Color::hex(0xFFB43C), 1.5));
        }
        break;
    }
    case 5: {  // knit beanie with pompom
        const Color mint = Color::hex(0x5CCFB0);
        paint(cr, [&] { pathSmooth(cr, {{168, 140}, {176, 84}, {224, 54}, {288, 54}, {336, 84}, {344, 140}}, true, 0.8); },
              patterned(mint, {PatternKind::Knit, mint.darker(0.3).withAlpha(0.5), palette::white, 1}));
        // The cuff spans y 124 to 154 and hides the lower edge of the knitted dome at 140.
        paint(cr, [&] { pathRoundRect(cr, 162, 124, 188, 30, 14); }, patterned(mint.darker(0.12), {PatternKind::StripesV, mint.darker(0.35).withAlpha(0.4), palette::white, 0.5}));
        paint(cr, [&] { pathCircle(cr, CX, 44, 22); }, shiny(Color::hex(0xFFF4F8), 2.5, 0.3));
        break;
    }
    case 6: {  // straw sun hat
        const Color straw = Color::hex(0xF2D28A);
        cairo_save(cr);
        // Moves the whole hat up 14 px: the brim's centre, written as 132, lands at y 118. The
        // saved state is restored at the end so that the shift stays with this hat.
        cairo_translate(cr, 0, -14);
        paint(cr, [&] { pathEllipse(cr, CX, 132, 170, 34); }, patterned(straw, {PatternKind::Gingham, straw.darker(0.3).withAlpha(0.5), palette::white, 0.4}));
        // The crown follows the brim so that it stands in front of the brim's far edge; the ribbon
        // then covers the lower part of the crown.
        paint(cr, [&] { pathSmooth(cr, {{184, 134}, {190, 80}, {230, 58}, {282, 58}, {322, 80}, {328, 134}}, true, 0.8); },
              patterned(straw, {PatternKind::Gingham, straw.darker(0.3).withAlpha(0.5), palette::white, 0.4}));
        paint(cr, [&] { pathRoundRect(cr, 184, 106, 144, 24, 6); }, styled(Color::hex(0xFF7EB6), 2.5));
        paint(cr, [&] { pathFlower(cr, 306, 116, 18, 5, 0.3); }, styled(palette::white, 2));
        paint(cr, [&] { pathCircle(cr, 306, 116, 5); }, styled(Color::hex(0xFFD23F), 1.5));
        cairo_restore(cr);
        break;
    }
    case 7: {  // witch hat
        const Color purple = Color::hex(0x6A3FB8);
        cairo_save(cr);
        cairo_translate(cr, 0, -14);
        // Same order as for the sun hat: brim, cone, band, then stars, all inside the shifted
        // state.
        paint(cr, [&] { pathEllipse(cr, CX, 134, 150, 28); }, styled(purple, 3));
        paint(cr, [&] { pathSmooth(cr, {{188, 132}, {220, 60}, {262, 6}, {300, 16}, {278, 44}, {310, 132}}, true, 0.5); }, shiny(purple, 3, 0.3));
        paint(cr, [&] { pathRoundRect(cr, 190, 110, 124, 20, 5); }, styled(Color::hex(0xFF9B3D), 2.5));
        paint(cr, [&] { pathSoftStar(cr, 240, 80, 12, 5, 5); pathSoftStar(cr, 272, 54, 8, 4, 5); }, styled(Color::hex(0xFFD23F), 1.8));
        cairo_restore(cr);
        break;
    }
    case 8: {  // cat ears headband
        stroke(cr, [&] { cairo_move_to(cr, 172, 160); cairo_curve_to(cr, 190, 60, 322, 60, 340, 160); }, Color::hex(0x2A2233), 7);
        // Takes the values -1 and 1 only. Multiplying the x offsets by it mirrors each ear about
        // CX, so one set of numbers describes both.
        for (int side = -1; side <= 1; side += 2) {
            std::vector<P> ear{{CX + side * 40, 88}, {CX + side * 76, 44}, {CX + side * 84, 108}};
            shape(cr, ear, styled(Color::hex(0x2A2233), 3), 0.2);
            std::vector<P> inner{{CX + side * 50, 90}, {CX + side * 74, 60}, {CX + side * 78, 100}};
            shape(cr, inner, styled(Color::hex(0xFF9EC0), 0), 0.2);
        }
        break;
    }
    case 9: {  // big polka-dot bow
        stroke(cr, [&] { cairo_move_to(cr, 172, 160); cairo_curve_to(cr, 190, 70, 322, 70, 340, 160); }, Color::hex(0xE8384F), 7);
        // Used for both loops. They share the point (CX, 84), and the plain knot painted last
        // hides where they meet.
        Style dots = patterned(Color::hex(0xE8384F), {PatternKind::Dots, palette::white, palette::white, 0.6});
        dots.gloss = 0.3;
        paint(cr, [&] { pathSmooth(cr, {{CX, 84}, {CX - 60, 48}, {CX - 66, 112}}, true, 0.6); }, dots);
        paint(cr, [&] { pathSmooth(cr, {{CX, 84}, {CX + 60, 48}, {CX + 66, 112}}, true, 0.6); }, dots);
        paint(cr, [&] { pathEllipse(cr, CX, 84, 13, 15); }, styled(Color::hex(0xD02A40), 2.5));
        break;
    }
    case 10: {  // mini top hat, tilted
        cairo_save(cr);
        // Moves the origin to the hat's place and then turns it, so the tilt is about that point
        // and the shapes can be written around (0, 0). 0.25 rad is about 14 degrees, clockwise
        // since y points down.
        cairo_translate(cr, 290, 96);
        cairo_rotate(cr, 0.25);
        const Color black = Color::hex(0x2A2233);
        paint(cr, [&] { pathEllipse(cr, 0, 12, 62, 13); }, styled(black, 3));
        // The body reaches from -62 to 12 and so ends at the brim's centre line, which makes the
        // hat seem to stand on the brim.
        paint(cr, [&] { pathRoundRect(cr, -38, -62, 76, 74, 8); }, shiny(black, 3, 0.3));
        paint(cr, [&] { pathRoundRect(cr, -38, -6, 76, 14, 3); }, styled(Color::hex(0xE8384F), 2));
        paint(cr, [&] { pathFlower(cr, 26, 0, 12, 5); }, styled(Color::hex(0xFF8FB1), 1.8));
        cairo_restore(cr);
        break;
    }
    case 11: {  // bunny ears headband
        stroke(cr, [&] { cairo_move_to(cr, 172, 160); cairo_curve_to(cr, 190, 70, 322, 70, 340, 160); }, Color::hex(0xFF8FB1), 7);
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            cairo_translate(cr, CX + side * 34, 84);
            // The sign leans each ear outwards, by about 13 degrees. The turn is about the ear's
            // base on the headband, and the ellipse reaches 6 px below that pivot, so the base
            // overlaps the band.
            cairo_rotate(cr, side * 0.22);
            paint(cr, [&] { pathEllipse(cr, 0, -46, 20, 52); }, styled(palette::white, 3, 0.5));
            fill(cr, [&] { pathEllipse(cr, 0, -44, 10, 38); }, Color::hex(0xFFB3C7));
            cairo_restore(cr);
        }
        break;
    }
    case 12: {  // cowboy hat
        const Color tan = Color::hex(0xC98A4B);
        cairo_save(cr);
        cairo_translate(cr, 0, -10);
        // The brim comes first with its ends curled up to y 110; crown, band and star are stacked
        // on it, everything shifted up 10 px.
        paint(cr, [&] { pathSmooth(cr, {{100, 110}, {150, 136}, {256, 146}, {362, 136}, {412, 110}, {380, 150}, {256, 168}, {132, 150}}, true, 0.7); }, styled(tan, 3));
        paint(cr, [&] { pathSmooth(cr, {{188, 140}, {196, 78}, {236, 56}, {256, 70}, {276, 56}, {316, 78}, {324, 140}}, true, 0.7); }, shiny(tan, 3, 0.3));
        paint(cr, [&] { pathRoundRect(cr, 190, 116, 132, 16, 4); }, styled(Color::hex(0x5A3422), 2.5));
        paint(cr, [&] { pathSoftStar(cr, CX, 124, 9, 4, 5); }, shiny(Color::hex(0xFFC93C), 1.5));
        cairo_restore(cr);
        break;
    }
    default: {  // queen's crown with a velvet cap
        // Painted before the crown so that the velvet shows only above the valleys and between the
        // tips.
        paint(cr, [&] { pathSmooth(cr, {{196, 112}, {206, 62}, {256, 44}, {306, 62}, {316, 112}}, true, 0.8); }, shiny(Color::hex(0x7A2A8C), 3, 0.3));
        // Four points give five tips, the tallest on the centre line at y 116 - 56 = 60. The
        // spotted band, y 106 to 126, then covers the base at 116.
        crownPoints(cr, 116, 64, 56, 4, Color::hex(0xFFD35A), Color::hex(0xFF5C8A));
        paint(cr, [&] { pathRoundRect(cr, CX - 70, 106, 140, 20, 8); }, patterned(palette::white, {PatternKind::Dots, Color::hex(0x2A2233), palette::white, 0.35}));
        paint(cr, [&] { pathSoftStar(cr, CX, 40, 12, 6, 4); }, shiny(Color::hex(0xFFD35A), 2));
        break;
    }
    }
}

}  // namespace

// None of these check `n`: a number without its own case falls to the default design, so 9 and -1
// both give the bunny slippers. Transforms, clips and dashes set along the way are restored, so
// several accessories can be drawn on one canvas in turn, each covering those before it.
void drawShoes(Canvas& c, int n) { shoes(c.cr(), n); }
void drawBag(Canvas& c, int n) { bags(c.cr(), n); }
void drawNecklace(Canvas& c, int n) { necklaces(c.cr(), n); }
void drawEarrings(Canvas& c, int n) { earrings(c.cr(), n); }
void drawHeadwear(Canvas& c, int n) { headwear(c.cr(), n); }

}  // namespace art
