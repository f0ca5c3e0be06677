#pragma once

#include <cairo.h>

#include <vector>

namespace art {

struct P {
    double x = 0, y = 0;
};

inline P lerp(P a, P b, double t) { return P{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
/// Mirrors across the vertical line x = axis (the rig's centre line by default).
inline P mirror(P p, double axis = 256.0) { return P{2 * axis - p.x, p.y}; }
std::vector<P> mirrored(const std::vector<P>& pts, double axis = 256.0);
/// `pts` followed by its mirror image in reverse order: one symmetric closed outline from one half.
std::vector<P> symmetric(const std::vector<P>& half, double axis = 256.0);

/// Each path builder starts a new sub-path on the current path; callers fill or stroke it.
void pathPolygon(cairo_t* cr, const std::vector<P>& pts);
/// A smooth curve through every point (Catmull-Rom turned into Beziers); `tension` 1 is the
/// classic curve, smaller is tighter.
void pathSmooth(cairo_t* cr, const std::vector<P>& pts, bool closed, double tension = 1.0);
void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void pathCircle(cairo_t* cr, double cx, double cy, double r);
void pathStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
/// A rounded star (soft points), friendlier for icons.
void pathSoftStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
void pathHeart(cairo_t* cr, double cx, double cy, double size);
void pathFlower(cairo_t* cr, double cx, double cy, double r, int petals, double rotation = 0);
void pathDiamond(cairo_t* cr, double cx, double cy, double rx, double ry);
/// A four-pointed twinkle.
void pathSparkle(cairo_t* cr, double cx, double cy, double r);
void pathTeardrop(cairo_t* cr, double cx, double cy, double r, double length);

/// A quad strip around a centre line: half-width `halfW[i]` at point i, as a closed polygon.
std::vector<P> ribbon(const std::vector<P>& centre, const std::vector<double>& halfW);

}  // namespace art
