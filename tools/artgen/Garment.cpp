/*
 * Builds garment outlines as point lists fitted to the rig's torso, arms and legs, then paints
 * them. Bodices, skirts and seats follow the torso's half-width plus a margin, while sleeves and
 * trouser legs sample a limb's centre line and widen it into a ribbon. The resulting points go to
 * shape(), or to pair() when a left-hand piece also needs its mirror image. Seams and buttons are
 * separate details drawn straight to the context.
 */
#include "Garment.h"

#include <cmath>

namespace art::garment {

using rig::CX;
using rig::torsoHalfW;

namespace {

// Returns the neckline from the centre outwards to the left side. The order matters: bodice()
// continues down the torso from the last point's height, so every neckline has to end on the side
// edge.
std::vector<P> neckHalf(Neck neck, double m) {
    auto side = [&](double y) { return P{CX - torsoHalfW(y) - m, y}; };
    switch (neck) {
    case Neck::Crew:
        return {{CX, 338}, {CX - 16, 334}, {CX - 25, 325}, side(328), side(337), side(348)};
    case Neck::VNeck:
        return {{CX, 392}, {CX - 12, 362}, {CX - 25, 325}, side(328), side(337), side(348)};
    case Neck::Scoop:
        return {{CX, 366}, {CX - 22, 360}, {CX - 34, 336}, {CX - 40, 330}, side(336), side(348)};
    case Neck::Boat:
        return {{CX, 336}, {CX - 30, 334}, {CX - 48, 332}, side(336), side(348)};
    case Neck::Straight:
        return {{CX, 372}, {CX - 30, 372}, side(372)};
    case Neck::Sweetheart:
        return {{CX, 384}, {CX - 10, 376}, {CX - 30, 364}, {CX - 48, 370}, side(378)};
    case Neck::OffShoulder:
        return {{CX, 364}, {CX - 40, 360}, {CX - 72, 352}, {CX - torsoHalfW(362) - m - 10, 356}, side(366)};
    }
    return {};
}

}  // namespace

std::vector<P> bodice(Neck neck, double hemY, double margin, double hemDip) {
    std::vector<P> half = neckHalf(neck, margin);
    const double startY = half.back().y;
    // Spaces the side points about 14 pixels apart: a crew neck ends at 348, so a hem at 488 gives
    // 10 steps. At least two are kept for short bodices.
    const int steps = std::max(2, static_cast<int>((hemY - startY) / 14));
    for (int i = 1; i <= steps; ++i) {
        const double y = startY + (hemY - startY) * i / steps;
        half.push_back(P{CX - torsoHalfW(y) - margin, y});
    }
    // The hem reaches 70% of its dip halfway to the centre, which rounds the curve: a dip of 10
    // gives 7 here and 10 in the middle.
    half.push_back(P{CX - torsoHalfW(hemY) * 0.5, hemY + hemDip * 0.7});
    half.push_back(P{CX, hemY + hemDip});
    return symmetric(half);
}

std::vector<P> sleeve(double t0, double t1, const std::function<double(double)>& margin) {
    std::vector<P> centre;
    std::vector<double> widths;
    const int steps = 10;
    for (int i = 0; i <= steps; ++i) {
        const double t = t0 + (t1 - t0) * i / steps;
        centre.push_back(rig::armAt(t));
        // The margin callback receives progress along the sleeve, not along the arm: from 0.2 to
        // 0.6, the sample at 0.4 passes 0.5. The floor avoids dividing by zero when both ends
        // coincide.
        widths.push_back(rig::armHalfW(t) + margin((t - t0) / std::max(1e-6, t1 - t0)));
    }
    // Extend the top up into the shoulder so the bodice overlaps it without a gap.
    P top = centre.front();
    centre.insert(centre.begin(), P{top.x + 6, top.y - 14});
    // Widths pair with centre points by index, so each insertion at the front needs its partner.
    widths.insert(widths.begin(), widths.front() * 0.8);
    return ribbon(centre, widths);
}

std::vector<P> skirt(double topY, double hemY, double hemHalfW, double margin, int scallops, double depth) {
    std::vector<P> half;
    half.push_back(P{CX, topY});
    const double topX = CX - torsoHalfW(topY) - margin;
    half.push_back(P{topX, topY});
    // This condition also guarantees hemY - topY is above 20, so the division below is safe.
    if (hemY > rig::hipY + 20 && topY < rig::hipY) {
        const double hipX = CX - torsoHalfW(rig::hipY) - margin;
        const double t = (rig::hipY - topY) / (hemY - topY);
        const double lineX = topX + (CX - hemHalfW - topX) * t;
        // The smaller x is the wider one on this side. With topX 200, a hem edge at 140 and t 0.5,
        // the straight line passes 170; a hip at 160 wins, so a narrow skirt still clears the
        // hips.
        half.push_back(P{std::min(hipX, lineX), rig::hipY});
    }
    half.push_back(P{CX - hemHalfW, hemY});
    std::vector<P> out = half;
    // The hem, left to right, gently bowed so the skirt reads as round.
    const int n = scallops > 0 ? scallops * 2 : 8;
    for (int i = 1; i < n; ++i) {
        const double u = static_cast<double>(i) / n;
        const double x = CX - hemHalfW + 2 * hemHalfW * u;
        double y = hemY + std::sin(u * M_PI) * hemHalfW * 0.08;
        if (scallops > 0 && i % 2 == 1) {
            y += depth;
        }
        out.push_back(P{x, y});
    }
    for (auto it = half.rbegin(); it != half.rend(); ++it) {
        // Points on the centre line are skipped, as mirroring them would only add duplicates.
        if (std::abs(it->x - CX) > 1e-9) {
            out.push_back(mirror(*it));
        }
    }
    return out;
}

std::vector<P> trouserLeg(double t1, double marginTop, double marginBottom) {
    std::vector<P> centre;
    std::vector<double> widths;
    const int steps = 12;
    for (int i = 0; i <= steps; ++i) {
        const double t = t1 * i / steps;
        centre.push_back(rig::legAt(t));
        // The margin blends linearly down the leg, so 4 at the top and 10 at the bottom give 7
        // halfway.
        widths.push_back(rig::legHalfW(t) + marginTop + (marginBottom - marginTop) * (t / std::max(t1, 1e-6)));
    }
    P top = centre.front();
    centre.insert(centre.begin(), P{top.x + 4, top.y - 30});
    widths.insert(widths.begin(), widths.front() * 0.8);
    return ribbon(centre, widths);
}

std::vector<P> seat(double topY, double margin) {
    std::vector<P> half{{CX, topY}};
    for (double y = topY; y <= 600; y += 12) {
        half.push_back(P{CX - torsoHalfW(y) - margin, y});
    }
    half.push_back(P{CX - 50, 640});
    // The centre ends 12 pixels higher than the points beside it, leaving a shallow notch between
    // the legs.
    half.push_back(P{CX, 628});
    return symmetric(half);
}

void shape(cairo_t* cr, const std::vector<P>& pts, const Style& style, double tension) {
    paint(cr,
          [&] {
              // Zero or negative tension selects straight edges and sharp corners instead of a
              // smoothed outline.
              if (tension <= 0) {
                  pathPolygon(cr, pts);
              } else {
                  pathSmooth(cr, pts, true, tension);
              }
          },
          style);
}

void pair(cairo_t* cr, const std::vector<P>& left, const Style& style, double tension) {
    shape(cr, left, style, tension);
    shape(cr, mirrored(left), style, tension);
}

void seam(cairo_t* cr, const std::vector<P>& pts, Color c, double width, bool dashed) {
    // The dash pattern is context state, so the save and restore keep it from leaking into later
    // strokes.
    cairo_save(cr);
    if (dashed) {
        const double dash[] = {5, 4};
        cairo_set_dash(cr, dash, 2, 0);
    }
    stroke(cr, [&] { pathSmooth(cr, pts, false); }, c, width);
    cairo_restore(cr);
}

void button(cairo_t* cr, P at, double r, Color c) {
    Style s = styled(c, 1.6);
    s.gloss = 0.6;
    paint(cr, [&] { pathCircle(cr, at.x, at.y, r); }, s);
}

}  // namespace art::garment
