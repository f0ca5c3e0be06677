/*
 * Paints sixteen complete outfits onto a body whose measurements come from the rig, one function
 * per outfit, chosen by number in drawOutfit. Helpers such as sleeve, bodice, skirt and ribbon
 * supply outlines as point lists, which shape, pair and seam then put on the canvas. Nothing is
 * kept between calls, and depth comes purely from the order of painting: a later piece hides the
 * one below, which is how hems, waistbands and sleeve tops get covered. Coordinates are canvas
 * pixels with y growing downwards, and most are offsets from the body's centre line CX. Moving one
 * edge therefore often means moving the piece that overlaps it.
 */
#include "Outfits.h"

#include "Garment.h"

#include <cmath>

namespace art {

namespace {

using namespace garment;
using rig::CX;

// Gives the same margin along the whole sleeve, in the function form that sleeve takes.
auto loose(double m) {
    return [m](double) { return m; };
}

// A sleeve that puffs out at the top and gathers at the end.
auto puff(double top, double end) {
    // For puff(18, 4) the margin is about 17.7 at the start, 19.7 halfway and 6.8 at the end, so
    // the result does not quite come down to end. Both numbers are captured by value because the
    // function outlives this call.
    return [top, end](double u) { return end + (top - end) * std::sin((1 - u) * M_PI * 0.5 + 0.2) + 4 * std::sin(u * M_PI); };
}

// The common base for garment pieces, so that they share an outline 3 px wide. A lower shade value
// is passed for small or pale pieces.
Style cloth(Color c, double shade = 1.0) { return styled(c, 3.0, shade); }
Style cloth(Color c, Pattern p) {
    Style s = styled(c, 3.0);
    s.pattern = p;
    return s;
}

// The band covers the last 0.06 of the arm before t, so t has to fit where the sleeve stops. The
// sweater's sleeve ends at 0.97 and its cuff spans 0.94 to 1.0, which hides the raw end.
void cuffs(cairo_t* cr, double t, double margin, Color c) {
    pair(cr, sleeve(t - 0.06, t, loose(margin)), cloth(c), 0.3);
}

// t0 and t1 are positions along the arm, 0 being the shoulder; a t0 above 0 leaves the top of the
// arm bare. m gives the margin around the arm.
void bothSleeves(cairo_t* cr, double t0, double t1, const std::function<double(double)>& m, const Style& s) {
    pair(cr, sleeve(t0, t1, m), s, 0.5);
}

// The margin goes from mTop at the hip to mBottom at t1, so a larger second value flares the leg
// and a smaller one tapers it.
void legs(cairo_t* cr, double t1, double mTop, double mBottom, const Style& s) {
    pair(cr, trouserLeg(t1, mTop, mBottom), s, 0.5);
}

// The hips of trousers, drawn over the legs' tops: outlined only above the crotch, where no
// leg outline takes over, so no seam shows across the thighs.
void hips(cairo_t* cr, double topY, double margin, const Style& s) {
    const std::vector<P> pts = seat(topY, margin);
    Style fillOnly = s;
    // A zero line width paints the fill alone; the outline is added separately below so that it
    // can be cut off.
    fillOnly.lineWidth = 0;
    shape(cr, pts, fillOnly);
    cairo_save(cr);
    // Limits the outline to the part above y = 596. The save and restore around it keep the clip
    // from affecting the garments painted next.
    cairo_rectangle(cr, 0, 0, rig::W, 596);
    cairo_clip(cr);
    stroke(cr, [&] { pathSmooth(cr, pts, true, 0.5); }, s.line, s.lineWidth);
    cairo_restore(cr);
    // The centre seam starts above the cut and runs 16 px past it, down between the legs.
    seam(cr, {{CX, 560}, {CX, 612}}, s.line, s.lineWidth * 0.8);
}

// The band follows the torso with a margin of 5. The buckle stands 2 px proud above and below, and
// its dark centre is h - 6 high, so h has to be more than 6. The thinnest belt used here, 10,
// leaves 4 px.
void belt(cairo_t* cr, double y, double h, Color c, Color buckle) {
    std::vector<P> band = rig::torsoOutline(y, y + h, 5);
    shape(cr, band, cloth(c, 0.6), 0.2);
    Style b = styled(buckle, 2);
    b.gloss = 0.6;
    paint(cr, [&] { pathRoundRect(cr, CX - 11, y - 2, 22, h + 4, 4); }, b);
    fill(cr, [&] { pathRoundRect(cr, CX - 5, y + 3, 10, h - 6, 2); }, c.darker(0.3));
}

// 0: Breton striped tee tucked into a denim mini skirt.
void stripedTee(cairo_t* cr) {
    const Color white = Color::hex(0xFBFBFF);
    const Pattern stripes{PatternKind::StripesH, Color::hex(0x2C3E8C), palette::white, 0.8};
    // Sleeves go on before the bodice, whose edge then covers their upper ends at the shoulder.
    // Most outfits here keep this order.
    bothSleeves(cr, 0, 0.3, loose(5), cloth(white, stripes));
    shape(cr, bodice(Neck::Boat, 500, 6), cloth(white, stripes));
    const Color denim = Color::hex(0x5B86C9);
    // The top reaches down to 500 and the skirt starts at 476, so painting the skirt second makes
    // the top look tucked in.
    shape(cr, skirt(476, 640, 88, 5), cloth(denim, Pattern{PatternKind::Denim, denim.darker(0.2).withAlpha(0.35), palette::white, 1}), 0.4);
    seam(cr, {{CX - 48, 496}, {CX, 500}, {CX + 48, 496}}, Color::hex(0xF2C14E), 2, true);
    seam(cr, {{CX + 4, 500}, {CX + 10, 600}, {CX + 18, 642}}, Color::hex(0xF2C14E), 2, true);
    button(cr, {CX + 2, 489}, 5, Color::hex(0xE0B040));
}

// 1: Ruffled blouse with a plaid pleated skirt.
void ruffleBlouse(cairo_t* cr) {
    const Color blouse = Color::hex(0xFFD6E6);
    bothSleeves(cr, 0, 0.98, puff(18, 4), cloth(blouse));
    cuffs(cr, 1.0, 4, palette::white);
    const Color plaid = Color::hex(0xD6344A);
    shape(cr, skirt(474, 660, 104, 5), cloth(plaid, Pattern{PatternKind::Plaid, Color::hex(0x1F2A5C).withAlpha(0.9), Color::hex(0xFFE07A), 1.2}), 0.3);
    for (int i = -3; i <= 3; ++i) {
        // Seven pleat lines fan out from 13 px apart near the waist to 28 px apart at the hem.
        seam(cr, {{CX + i * 13.0, 500}, {CX + i * 28.0, 664}}, plaid.darker(0.5).withAlpha(0.5), 2);
    }
    // Here the bodice follows the skirt and overlaps its waist, from 474 to 488, so the blouse
    // hangs over it.
    shape(cr, bodice(Neck::Crew, 488, 6, 6), cloth(blouse));
    // Ruffle collar and placket.
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 4; ++k) {
            // The frills step outwards by 11 px at offsets 8, 19, 30 and 41 and climb towards the
            // shoulder, at y 348, 341, 338 and 335. The extra 4 px drops the innermost one at the
            // throat.
            const double x = CX + side * (8 + k * 11), y = 344 - k * 3 + (k == 0 ? 4 : 0);
            paint(cr, [&] { pathEllipse(cr, x, y, 11, 9); }, cloth(palette::white, 0.5));
        }
    }
    for (int k = 0; k < 5; ++k) {
        // The placket runs from 372 to 460 in steps of 22, which ends it above the hem at 488.
        paint(cr, [&] { pathEllipse(cr, CX, 372 + k * 22, 13, 8); }, cloth(palette::white, 0.5));
    }
}

// 2: Yellow crop top and high-waisted mint shorts.
void cropTop(cairo_t* cr) {
    const Color mint = Color::hex(0x6ED6B6);
    const Color yellow = Color::hex(0xFFD84D);
    legs(cr, 0.2, 6, 10, cloth(mint));
    // hips has to follow legs, because its fill hides the leg outlines where they cross the
    // thighs.
    hips(cr, 462, 8, cloth(mint));
    for (int side = 0; side < 2; ++side) {
        // Centres and half widths are read from the rig at the same positions, so the cuff follows
        // the leg. It spans 0.17 to 0.21, across the leg's end at 0.2, and its margin of 11 just
        // exceeds the leg's 10.
        std::vector<P> cuff = ribbon({rig::legAt(0.17), rig::legAt(0.21)}, {rig::legHalfW(0.17) + 11, rig::legHalfW(0.21) + 11});
        // The rig's leg points describe one side; the second pass reflects the finished outline
        // for the other.
        shape(cr, side ? mirrored(cuff) : cuff, cloth(mint.lighter(0.25)), 0.2);
    }
    seam(cr, {{CX, 472}, {CX, 600}}, mint.darker(0.5), 2);
    belt(cr, 464, 14, Color::hex(0xF7F2E8), Color::hex(0xF2A93B));
    // The top ends at 432 and the shorts begin at 462, which leaves a strip of midriff bare.
    shape(cr, bodice(Neck::Sweetheart, 432, 5, 4), cloth(yellow, Pattern{PatternKind::Hearts, Color::hex(0xFF8FB1), palette::white, 0.7}));
    for (int side = -1; side <= 1; side += 2) {
        stroke(cr, [&] { cairo_move_to(cr, CX + side * 44, 372); cairo_line_to(cr, CX + side * 48, 334); }, yellow.darker(0.3), 5);
    }
    std::vector<P> ruffle;
    for (int i = 0; i <= 10; ++i) {
        const double x = CX - 60 + i * 12;
        // Eleven points 12 px apart alternate between y 430 and 436, a zigzag along the hem at
        // 432.
        ruffle.push_back(P{x, 430 + (i % 2) * 6.0});
    }
    seam(cr, ruffle, yellow.darker(0.4), 2.5);
}

// 3: Cosy knit sweater over dark leggings.
void sweater(cairo_t* cr) {
    const Color lav = Color::hex(0xB9A2F0);
    const Color legging = Color::hex(0x3D3152);
    legs(cr, 0.96, 2, 1.5, cloth(legging));
    // The leggings' waist at 520 lies under the sweater, which hangs down to 596, so no belt is
    // needed.
    hips(cr, 520, 4, cloth(legging));
    const Pattern knit{PatternKind::Knit, lav.darker(0.35).withAlpha(0.5), palette::white, 1};
    bothSleeves(cr, 0, 0.97, loose(9), cloth(lav, knit));
    cuffs(cr, 1.0, 7, lav.darker(0.15));
    shape(cr, bodice(Neck::Crew, 596, 14, 4), cloth(lav, knit));
    // The ribbed band uses a margin of 15 against the body's 14, so it covers the body's edge on
    // both sides.
    std::vector<P> hem = rig::torsoOutline(580, 598, 15);
    shape(cr, hem, cloth(lav.darker(0.15)), 0.2);
    shape(cr, {{CX - 26, 326}, {CX + 26, 326}, {CX + 20, 342}, {CX, 346}, {CX - 20, 342}}, cloth(lav.darker(0.15)), 0.6);
    Style heart = styled(Color::hex(0xFF6F9C), 2.5);
    heart.gloss = 0.5;
    paint(cr, [&] { pathHeart(cr, CX, 430, 64); }, heart);
}

// 4: Red mermaid evening gown with a sweetheart neckline.
void eveningGown(cairo_t* cr) {
    const Color red = Color::hex(0xD7263D);
    // Lists the left half alone, starting and finishing on the centre line so that symmetric can
    // complete the outline. New points must keep the order from neckline to hem.
    std::vector<P> half = {{CX, 384}, {CX - 10, 376}, {CX - 30, 364}, {CX - 50, 370}, {CX - rig::torsoHalfW(378) - 3, 378}};
    for (double y = 400; y <= 560; y += 20) {
        // From 400 to 560 the edge follows the torso 3 px outside it, with a point every 20 px.
        half.push_back(P{CX - rig::torsoHalfW(y) - 3, y});
    }
    // Below the hips the outline leaves the body: it stays about 60 px from the centre down to
    // 800, then flares to 150 at 990.
    half.push_back(P{CX - 60, 700});
    half.push_back(P{CX - 62, 800});
    half.push_back(P{CX - 96, 900});
    half.push_back(P{CX - 150, 990});
    half.push_back(P{CX - 80, 998});
    half.push_back(P{CX, 1000});
    Style s = cloth(red, Pattern{PatternKind::Sparkles, Color::hex(0xFFD1DA).withAlpha(0.55), palette::white, 0.8});
    s.gloss = 0.25;
    shape(cr, symmetric(half), s, 0.6);
    for (int side = -1; side <= 1; side += 2) {
        // The fold lines spread with the flare, from 30 px off centre at the hip to 90 px near the
        // hem.
        seam(cr, {{CX + side * 30, 560}, {CX + side * 40, 800}, {CX + side * 90, 990}}, red.darker(0.5).withAlpha(0.5), 2.5);
    }
    seam(cr, {{CX, 600}, {CX + 4, 800}, {CX + 10, 996}}, red.darker(0.5).withAlpha(0.4), 2.5);
    // A satin flower at the hip.
    paint(cr, [&] { pathFlower(cr, CX + 44, 500, 22, 6, 0.3); }, styled(red.lighter(0.2), 2.5));
    paint(cr, [&] { pathCircle(cr, CX + 44, 500, 8); }, styled(red.darker(0.2), 2));
}

// 5: Floral sundress with a ruffled hem.
void sundress(cairo_t* cr) {
    const Color sun = Color::hex(0xFFE27A);
    const Pattern flowers{PatternKind::Florals, palette::white, Color::hex(0xFF8FB1), 1.0};
    shape(cr, skirt(468, 716, 124, 5), cloth(sun, flowers), 0.4);
    // The ruffle starts at 700, above the skirt's hem at 716, so the two overlap and no gap opens
    // between them.
    shape(cr, skirt(700, 736, 132, 5, 9, 9), cloth(sun.darker(0.08), flowers), 0.6);
    shape(cr, bodice(Neck::Straight, 478, 4, 0), cloth(sun, flowers));
    for (int side = -1; side <= 1; side += 2) {
        stroke(cr, [&] { cairo_move_to(cr, CX + side * 40, 374); cairo_line_to(cr, CX + side * 46, 334); }, sun.darker(0.45), 4);
    }
    // The belt covers 468 to 480 and hides both the top of the skirt and the bodice's hem at 478.
    belt(cr, 468, 12, Color::hex(0x7CCB8E), Color::hex(0x7CCB8E).lighter(0.3));
}

// 6: Teal wide-leg jumpsuit with a gold belt.
void jumpsuit(cairo_t* cr) {
    const Color teal = Color::hex(0x1FA39A);
    legs(cr, 0.98, 10, 30, cloth(teal));
    hips(cr, 470, 12, cloth(teal));
    for (int side = 0; side < 2; ++side) {
        // These points are plain canvas positions instead of offsets from CX; mirrored still
        // reflects them for the other leg.
        std::vector<P> crease{{226, 640}, {222, 800}, {216, 950}};
        seam(cr, side ? mirrored(crease) : crease, teal.darker(0.5).withAlpha(0.5), 2);
    }
    shape(cr, bodice(Neck::VNeck, 490, 5, 0), cloth(teal));
    seam(cr, {{CX - 12, 362}, {CX - 30, 330}}, teal.darker(0.5), 2);
    seam(cr, {{CX + 12, 362}, {CX + 30, 330}}, teal.darker(0.5), 2);
    // Spans 474 to 490, which ends level with the bodice's hem and hides where it meets the
    // trousers.
    belt(cr, 474, 16, Color::hex(0xE8B04A), Color::hex(0xFFE08A));
}

// 7: Princess ball gown, off the shoulder, with a sparkling bell skirt.
void ballGown(cairo_t* cr) {
    const Color sky = Color::hex(0x8FD0FF);
    Style skirtStyle = cloth(sky, Pattern{PatternKind::Sparkles, palette::white.withAlpha(0.8), palette::white, 0.9});
    skirtStyle.gradient = true;
    skirtStyle.fill2 = Color::hex(0xC8B8FF);
    shape(cr, skirt(470, 990, 196, 5, 7, 16), skirtStyle, 0.6);
    // A shorter, translucent white layer lets the gradient skirt show through. Its outline is set
    // to a blue by hand, in place of the one derived from white.
    Style over = cloth(palette::white.withAlpha(0.35), 0.2);
    over.line = sky.darker(0.3).withAlpha(0.6);
    shape(cr, skirt(480, 760, 150, 8, 6, 20), over, 0.6);
    for (int side = 0; side < 2; ++side) {
        // Starting at 0.08 leaves the shoulder bare, to suit the off-the-shoulder bodice painted
        // over it.
        std::vector<P> puffSleeve = sleeve(0.08, 0.3, puff(20, 8));
        shape(cr, side ? mirrored(puffSleeve) : puffSleeve, cloth(sky.lighter(0.2)), 0.6);
    }
    Style top = cloth(sky);
    top.gloss = 0.3;
    shape(cr, bodice(Neck::OffShoulder, 482, 4, 10), top);
    std::vector<P> band;
    for (int i = 0; i <= 12; ++i) {
        // Thirteen points run from 78 px left to 78 px right of centre, alternating between y 358
        // and 363 for a wavy trim.
        band.push_back(P{CX - 78 + i * 13.0, 358 + (i % 2) * 5.0});
    }
    seam(cr, band, palette::white, 5);
    paint(cr, [&] { pathSoftStar(cr, CX, 420, 14, 7, 5); }, styled(Color::hex(0xFFE066), 2));
}

// 8: Red polka-dot retro dress with a white collar.
void polkaDress(cairo_t* cr) {
    const Color red = Color::hex(0xE8404F);
    const Pattern dots{PatternKind::Dots, palette::white, palette::white, 1.0};
    shape(cr, skirt(472, 712, 138, 5, 0, 0), cloth(red, dots), 0.45);
    shape(cr, skirt(690, 722, 128, 5, 12, 6), cloth(palette::white, 0.4), 0.6);
    // Laying the skirt over the petticoat again leaves just the strip below the hem visible,
    // roughly from 712 to 722.
    shape(cr, skirt(472, 712, 138, 5, 0, 0), cloth(red, dots), 0.45);
    bothSleeves(cr, 0, 0.22, puff(14, 6), cloth(red, dots));
    shape(cr, bodice(Neck::Crew, 484, 4, 0), cloth(red, dots));
    for (int side = 0; side < 2; ++side) {
        // The collar comes after the bodice so that it lies on top, and its halves stop 2 px short
        // of the centre line.
        std::vector<P> collar{{CX - 2, 340}, {CX - 26, 324}, {CX - 48, 336}, {CX - 42, 362}, {CX - 14, 362}};
        shape(cr, side ? mirrored(collar) : collar, cloth(palette::white, 0.5), 0.7);
    }
    belt(cr, 470, 14, Color::hex(0x2B2233), Color::hex(0xF5D06B));
}

// 9: Orange hoodie with grey joggers.
void hoodie(cairo_t* cr) {
    const Color grey = Color::hex(0xA8B0C2);
    const Color orange = Color::hex(0xFF8A3D);
    legs(cr, 0.94, 8, 4, cloth(grey));
    hips(cr, 540, 10, cloth(grey));
    for (int side = 0; side < 2; ++side) {
        // The ankle cuff spans 0.9 to 0.97 and so covers the end of the jogger leg at 0.94.
        std::vector<P> cuff = ribbon({rig::legAt(0.9), rig::legAt(0.97)}, {rig::legHalfW(0.9) + 5, rig::legHalfW(0.97) + 5});
        shape(cr, side ? mirrored(cuff) : cuff, cloth(grey.darker(0.2)), 0.2);
        std::vector<P> stripe{{200, 600}, {206, 760}, {215, 900}};
        seam(cr, side ? mirrored(stripe) : stripe, palette::white, 4);
    }
    bothSleeves(cr, 0, 0.97, loose(10), cloth(orange));
    cuffs(cr, 1.0, 8, orange.darker(0.15));
    shape(cr, bodice(Neck::Crew, 586, 14, 0), cloth(orange));
    // The rib runs 4 px below the body's hem at 586 and is 1 px wider than the body, so it hides
    // that edge.
    shape(cr, rig::torsoOutline(570, 590, 15), cloth(orange.darker(0.15)), 0.2);
    // Hood folded behind the neck, then the kangaroo pocket and drawstrings.
    shape(cr, {{CX - 52, 330}, {CX - 34, 316}, {CX, 352}, {CX + 34, 316}, {CX + 52, 330}, {CX + 30, 364}, {CX, 372}, {CX - 30, 364}},
          cloth(orange.darker(0.12)), 0.6);
    // The darker shape inside the hood reads as its shaded opening and has to come after the hood
    // itself.
    shape(cr, {{CX - 26, 330}, {CX, 360}, {CX + 26, 330}, {CX + 16, 324}, {CX, 342}, {CX - 16, 324}}, cloth(orange.darker(0.35)), 0.6);
    shape(cr, {{CX - 52, 500}, {CX + 52, 500}, {CX + 66, 560}, {CX - 66, 560}}, cloth(orange.lighter(0.08)), 0.3);
    for (int side = -1; side <= 1; side += 2) {
        stroke(cr, [&] { cairo_move_to(cr, CX + side * 14, 362); cairo_line_to(cr, CX + side * 16, 420); }, palette::white, 3);
        // The knob is centred 2 px below the end of the drawstring and hides it.
        button(cr, {CX + side * 16, 422}, 3.5, palette::white);
    }
}

// 10: Denim jacket over a white tee with black skinny jeans.
void denimJacket(cairo_t* cr) {
    const Color black = Color::hex(0x2E2A3A);
    legs(cr, 0.97, 2.5, 1.5, cloth(black));
    hips(cr, 490, 4.5, cloth(black));
    // The tee goes on before the sleeves and jacket fronts, which then cover all but its middle.
    shape(cr, bodice(Neck::Scoop, 520, 4, 0), cloth(palette::white, 0.7));
    const Color denim = Color::hex(0x6E98D6);
    const Pattern twill{PatternKind::Denim, denim.darker(0.3).withAlpha(0.3), palette::white, 1};
    bothSleeves(cr, 0, 0.86, loose(9), cloth(denim, twill));
    cuffs(cr, 0.86, 10, denim.lighter(0.15));
    for (int side = 0; side < 2; ++side) {
        // The inner edge stays 20 to 30 px from the centre line, so the two fronts leave a strip
        // of tee about 40 to 60 px wide.
        std::vector<P> front{{CX - 30, 330}, {CX - 44, 328}, {CX - 66, 338}, {CX - 78, 352}, {CX - 74, 420},
                             {CX - 64, 470}, {CX - 64, 530}, {CX - 22, 534}, {CX - 24, 430}, {CX - 20, 380}};
        shape(cr, side ? mirrored(front) : front, cloth(denim, twill), 0.45);
        // The lapel reuses the front's corner at (CX - 30, 330) and its inner point at (CX - 20,
        // 380), so move these in both lists.
        std::vector<P> lapel{{CX - 30, 330}, {CX - 46, 332}, {CX - 36, 380}, {CX - 20, 380}};
        shape(cr, side ? mirrored(lapel) : lapel, cloth(denim.lighter(0.12)), 0.3);
        std::vector<P> pocket{{CX - 58, 400}, {CX - 32, 400}, {CX - 32, 424}, {CX - 45, 430}, {CX - 58, 424}};
        shape(cr, side ? mirrored(pocket) : pocket, cloth(denim.lighter(0.08)), 0.2);
        // mirror reflects a single point, while mirrored takes a whole outline.
        button(cr, side ? mirror(P{CX - 45, 410}) : P{CX - 45, 410}, 3.5, Color::hex(0xE0B040));
        std::vector<P> stitch{{CX - 62, 500}, {CX - 24, 502}};
        seam(cr, side ? mirrored(stitch) : stitch, Color::hex(0xF2C14E), 2, true);
    }
}

// 11: Ballerina leotard with a tulle tutu.
void ballerina(cairo_t* cr) {
    const Color pink = Color::hex(0xFFB3CF);
    shape(cr, seat(470, 5), cloth(pink));
    shape(cr, bodice(Neck::Scoop, 560, 2, 0), cloth(pink));
    for (int layer = 0; layer < 3; ++layer) {
        // The three layers become smaller, lower and fainter: widths 150, 134 and 118 from the
        // centre, alpha 0.82, 0.70 and 0.58. The rims of the earlier ones stay visible around the
        // later ones.
        Style tulle = cloth(Color::hex(0xFFD3E4).withAlpha(0.82 - layer * 0.12), 0.5);
        tulle.line = pink.darker(0.35);
        tulle.pattern = Pattern{PatternKind::Sparkles, palette::white.withAlpha(0.8), palette::white, 0.6};
        const double y = 540 + layer * 10, w = 150 - layer * 16;
        std::vector<P> disc;
        // The number of points must be even. Odd points are pulled in to 0.9 for the frilled rim,
        // and with an odd count two outer points would meet where the ring closes.
        const int points = 22;
        for (int i = 0; i < points; ++i) {
            const double a = i * 2 * M_PI / points;
            const double r = (i % 2 == 0) ? 1.0 : 0.9;
            // The small vertical radius of 34 flattens the ring, so the tutu appears as a disc
            // seen almost from the side.
            disc.push_back(P{CX + std::cos(a) * w * r, y + std::sin(a) * 34 * r});
        }
        shape(cr, disc, tulle, 0.7);
    }
    // Follows the tutu because the layers rise above the waist: the first is centred at 540 and
    // reaches up to about 506.
    belt(cr, 520, 10, pink.darker(0.2), Color::hex(0xFFE8F0));
    paint(cr, [&] { pathHeart(cr, CX, 370, 18); }, styled(Color::hex(0xFF6F9C), 2));
}

// 12: Green wrap dress with a leaf print and three-quarter sleeves.
void wrapDress(cairo_t* cr) {
    const Color green = Color::hex(0x2FAE6E);
    const Pattern leaves{PatternKind::Leaves, Color::hex(0xBFF2CF), Color::hex(0x1E7A4C), 1.0};
    std::vector<P> sk = skirt(474, 760, 112, 5);
    shape(cr, sk, cloth(green, leaves), 0.4);
    // This slanting line and the one on the bodice below mark the overlapping edge of the wrap;
    // they are drawn lines, not separate panels.
    seam(cr, {{CX + 30, 480}, {CX + 10, 620}, {CX - 40, 768}}, green.darker(0.5), 2.5);
    bothSleeves(cr, 0, 0.7, loose(7), cloth(green, leaves));
    cuffs(cr, 0.7, 8, green.darker(0.15));
    shape(cr, bodice(Neck::VNeck, 486, 5, 0), cloth(green, leaves));
    seam(cr, {{CX - 24, 326}, {CX + 10, 420}, {CX + 40, 478}}, green.darker(0.5), 2.5);
    // The tie at the side of the waist.
    shape(cr, rig::torsoOutline(470, 484, 6), cloth(green.darker(0.2)), 0.2);
    // Both sash tails start at (CX + 36, 478), and the knot painted last on that point covers
    // where they join.
    shape(cr, {{CX + 36, 478}, {CX + 60, 500}, {CX + 54, 560}, {CX + 40, 500}}, cloth(green.darker(0.2)), 0.5);
    shape(cr, {{CX + 36, 478}, {CX + 76, 494}, {CX + 80, 540}, {CX + 50, 494}}, cloth(green.darker(0.2)), 0.5);
    paint(cr, [&] { pathEllipse(cr, CX + 36, 478, 9, 8); }, cloth(green.darker(0.25)));
}

// 13: Sailor blouse with a red bow and a navy pleated skirt.
void sailor(cairo_t* cr) {
    const Color navy = Color::hex(0x2B3A78);
    shape(cr, skirt(478, 650, 100, 5), cloth(navy), 0.3);
    for (int i = -4; i <= 4; ++i) {
        // Nine pale pleat lines spread from 10 px apart near the waist to 22 px apart at the hem.
        seam(cr, {{CX + i * 10.0, 500}, {CX + i * 22.0, 654}}, palette::white.withAlpha(0.25), 2);
    }
    bothSleeves(cr, 0, 0.28, loose(6), cloth(palette::white, 0.7));
    cuffs(cr, 0.28, 7, navy);
    shape(cr, bodice(Neck::VNeck, 500, 6, 4), cloth(palette::white, 0.7));
    for (int side = 0; side < 2; ++side) {
        std::vector<P> collar{{CX - 24, 324}, {CX - 70, 338}, {CX - 72, 372}, {CX - 30, 376}, {CX - 2, 396}};
        shape(cr, side ? mirrored(collar) : collar, cloth(navy), 0.4);
        // The white trim runs a few pixels inside the collar's outer edge, so it needs adjusting
        // whenever the collar changes.
        std::vector<P> trim{{CX - 64, 366}, {CX - 30, 370}, {CX - 8, 388}};
        seam(cr, side ? mirrored(trim) : trim, palette::white, 2.5);
    }
    const Color red = Color::hex(0xE8384F);
    // The two loops meet at (CX, 400) and the tails hang from just below; the knot at 401 goes on
    // last to hide the joins.
    shape(cr, {{CX, 400}, {CX - 34, 386}, {CX - 30, 418}}, cloth(red), 0.5);
    shape(cr, {{CX, 400}, {CX + 34, 386}, {CX + 30, 418}}, cloth(red), 0.5);
    shape(cr, {{CX - 6, 404}, {CX - 20, 446}, {CX - 6, 440}}, cloth(red), 0.4);
    shape(cr, {{CX + 6, 404}, {CX + 20, 446}, {CX + 6, 440}}, cloth(red), 0.4);
    paint(cr, [&] { pathEllipse(cr, CX, 401, 8, 7); }, cloth(red.darker(0.15)));
}

// 14: One-shoulder sequin party dress.
void sequinDress(cairo_t* cr) {
    const Color purple = Color::hex(0x8A4FD8);
    Style s = cloth(purple, Pattern{PatternKind::Sequins, Color::hex(0xA678F0), Color::hex(0xFFE27A), 1.0});
    s.gloss = 0.3;
    // The outline starts at the covered shoulder, goes down the left side, across the hem and up
    // the right side.
    std::vector<P> pts{{CX - 30, 332}, {CX - 62, 340}};
    // Steps of 18 from 356 stop at 590, the last value not above 600, before the hand-set hem
    // points take over.
    for (double y = 356; y <= 600; y += 18) {
        pts.push_back(P{CX - rig::torsoHalfW(y) - 4, y});
    }
    pts.push_back(P{CX - 76, 624});
    pts.push_back(P{CX, 630});
    pts.push_back(P{CX + 76, 624});
    for (double y = 600; y >= 386; y -= 18) {
        pts.push_back(P{CX + rig::torsoHalfW(y) + 4, y});
    }
    // The right side ends here under the arm, at 376, while the left goes up to 332. The closing
    // edge between them forms the slanted neckline.
    pts.push_back(P{CX + 50, 376});
    shape(cr, pts, s, 0.5);
    Style star = styled(Color::hex(0xFFE066), 2.5);
    star.gloss = 0.6;
    paint(cr, [&] { pathSoftStar(cr, CX - 40, 352, 16, 8, 5, 0.2); }, star);
    // The gold band covers the lower edge of the dress, whose hem lies between 624 and 630.
    shape(cr, {{CX - 70, 618}, {CX, 624}, {CX + 70, 618}, {CX + 76, 632}, {CX, 640}, {CX - 76, 632}}, cloth(Color::hex(0xFFE27A)), 0.5);
}

// 15: Mustard dungarees over a striped long-sleeve shirt.
void overalls(cairo_t* cr) {
    const Color red = Color::hex(0xF05A5A);
    const Pattern stripes{PatternKind::StripesH, palette::white, palette::white, 0.7};
    // The shirt is painted first and complete, as the trousers, bib and straps are laid over it.
    bothSleeves(cr, 0, 0.97, loose(6), cloth(red, stripes));
    shape(cr, bodice(Neck::Crew, 520, 5, 0), cloth(red, stripes));
    const Color mustard = Color::hex(0xF2B33D);
    legs(cr, 0.86, 9, 14, cloth(mustard));
    for (int side = 0; side < 2; ++side) {
        // The turn-up spans 0.8 to 0.87 across the leg's end at 0.86, with margins slightly above
        // the leg's 14 so that it sticks out.
        std::vector<P> cuff = ribbon({rig::legAt(0.8), rig::legAt(0.87)}, {rig::legHalfW(0.8) + 14.5, rig::legHalfW(0.87) + 15});
        shape(cr, side ? mirrored(cuff) : cuff, cloth(mustard.lighter(0.2)), 0.2);
    }
    hips(cr, 470, 11, cloth(mustard));
    // The bib reaches down to 480, past the trousers' top at 470, and the stitched line at the end
    // marks that join.
    shape(cr, {{CX - 48, 396}, {CX + 48, 396}, {CX + 46, 480}, {CX - 46, 480}}, cloth(mustard), 0.2);
    shape(cr, {{CX - 26, 414}, {CX + 26, 414}, {CX + 24, 452}, {CX - 24, 452}}, cloth(mustard.lighter(0.1)), 0.2);
    paint(cr, [&] { pathHeart(cr, CX, 432, 20); }, styled(red, 2));
    for (int side = 0; side < 2; ++side) {
        std::vector<P> strap{{CX - 44, 400}, {CX - 30, 400}, {CX - 40, 334}, {CX - 54, 336}};
        shape(cr, side ? mirrored(strap) : strap, cloth(mustard), 0.2);
        // The button sits midway across the strap, at CX - 37, and covers the place where the
        // strap meets the bib.
        button(cr, side ? mirror(P{CX - 37, 404}) : P{CX - 37, 404}, 5, Color::hex(0xB0B8C8));
    }
    seam(cr, {{CX - 46, 480}, {CX, 484}, {CX + 46, 480}}, mustard.darker(0.5), 2, true);
}

}  // namespace

// Numbers 0 to 14 have their own case; 15 and whatever lies outside that range, negative values
// included, draw the dungarees.
void drawOutfit(Canvas& c, int n) {
    cairo_t* cr = c.cr();
    switch (n) {
    case 0: stripedTee(cr); break;
    case 1: ruffleBlouse(cr); break;
    case 2: cropTop(cr); break;
    case 3: sweater(cr); break;
    case 4: eveningGown(cr); break;
    case 5: sundress(cr); break;
    case 6: jumpsuit(cr); break;
    case 7: ballGown(cr); break;
    case 8: polkaDress(cr); break;
    case 9: hoodie(cr); break;
    case 10: denimJacket(cr); break;
    case 11: ballerina(cr); break;
    case 12: wrapDress(cr); break;
    case 13: sailor(cr); break;
    case 14: sequinDress(cr); break;
    default: overalls(cr); break;
    }
}

}  // namespace art
