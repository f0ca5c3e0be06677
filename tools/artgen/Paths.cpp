/*
 * Builds Cairo paths and point-list outlines for the drawing code. The functions that return
 * points (mirrored, symmetric, ribbon) touch no context; their results are meant to be passed to
 * pathPolygon or pathSmooth. The path functions only append geometry in the context's current user
 * space and leave colour, filling and stroking to the caller. Angles follow Cairo's convention
 * with y pointing down, so increasing angles turn clockwise on screen.
 */
#include "Paths.h"

#include <cmath>

namespace art {

// Keeps the point order, so a mirrored outline runs round in the opposite direction to its source.
std::vector<P> mirrored(const std::vector<P>& pts, double axis) {
    std::vector<P> out;
    out.reserve(pts.size());
    for (const P& p : pts) {
        out.push_back(mirror(p, axis));
    }
    return out;
}

// Walks the half backwards so the outline returns from its last point to its first. With axis 256,
// the half (256,100), (214,105), (256,284) gains just (298,105), giving four points.
std::vector<P> symmetric(const std::vector<P>& half, double axis) {
    std::vector<P> out = half;
    for (auto it = half.rbegin(); it != half.rend(); ++it) {
        if (std::abs(it->x - axis) < 1e-9) {
            continue;  // a point on the axis is shared, not doubled
        }
        out.push_back(mirror(*it, axis));
    }
    return out;
}

void pathPolygon(cairo_t* cr, const std::vector<P>& pts) {
    if (pts.empty()) {
        return;
    }
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i) {
        cairo_line_to(cr, pts[i].x, pts[i].y);
    }
    cairo_close_path(cr);
}

// Adds nothing for fewer than two points. Each segment runs from p1 to p2 and takes its slopes
// from the neighbours p0 and p3, so moving one point also bends the adjoining segments.
void pathSmooth(cairo_t* cr, const std::vector<P>& pts, bool closed, double tension) {
    const std::size_t n = pts.size();
    if (n < 2) {
        return;
    }
    auto at = [&](long i) -> P {
        // A closed curve wraps its indices. The second addition of m is needed because the C++
        // remainder keeps the sign: with four points, -1 becomes 3. An open curve repeats its end
        // points instead.
        if (closed) {
            long m = static_cast<long>(n);
            return pts[static_cast<std::size_t>(((i % m) + m) % m)];
        }
        if (i < 0) {
            return pts[0];
        }
        if (i >= static_cast<long>(n)) {
            return pts[n - 1];
        }
        return pts[static_cast<std::size_t>(i)];
    };
    cairo_move_to(cr, pts[0].x, pts[0].y);
    // A closed curve has one segment more, the one leading from the last point back to the first.
    const long segments = closed ? static_cast<long>(n) : static_cast<long>(n) - 1;
    // A Catmull-Rom tangent is half the distance between the neighbours and a Bezier handle is a
    // third of the tangent, hence the sixth. Tension 0 would put the handles on the points and
    // give straight lines.
    const double k = tension / 6.0;
    for (long i = 0; i < segments; ++i) {
        P p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        P c1{p1.x + (p2.x - p0.x) * k, p1.y + (p2.y - p0.y) * k};
        P c2{p2.x - (p3.x - p1.x) * k, p2.y - (p3.y - p1.y) * k};
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
    }
    if (closed) {
        cairo_close_path(cr);
    }
}

// Each cairo_arc joins itself to the previous corner with a line, which supplies the straight
// edges. The radius is capped at half the shorter side: a 120 by 20 box asked for r = 20 gets 10.
void pathRoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Scales a unit circle. The path is stored already transformed, so restoring the matrix before the
// caller strokes keeps the pen width even. Zero radii are skipped because a zero scale is not
// invertible and puts the context into an error state.
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void pathCircle(cairo_t* cr, double cx, double cy, double r) { pathEllipse(cr, cx, cy, r, r); }

// Alternates outer and inner vertices at half-step angles, 36 degrees apart for five points. The
// quarter turn back puts the first tip straight up when rotation is 0.
void pathStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    for (int i = 0; i < points * 2; ++i) {
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

void pathSoftStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    std::vector<P> pts;
    for (int i = 0; i < points * 2; ++i) {
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        pts.push_back(P{cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    pathSmooth(cr, pts, true, 0.35);
}

void pathHeart(cairo_t* cr, double cx, double cy, double s) {
    // s is the heart's width; the point sits at cy + 0.5 s.
    const double h = s * 0.5;
    cairo_move_to(cr, cx, cy + h);
    cairo_curve_to(cr, cx - s * 0.62, cy + h * 0.1, cx - s * 0.5, cy - h * 1.0, cx, cy - h * 0.42);
    cairo_curve_to(cr, cx + s * 0.5, cy - h * 1.0, cx + s * 0.62, cy + h * 0.1, cx, cy + h);
    cairo_close_path(cr);
}

// Each petal is its own ellipse, centred at 0.55 r and reaching to 1.05 r. A fill with the default
// winding rule merges overlapping petals, while a stroke outlines each one.
void pathFlower(cairo_t* cr, double cx, double cy, double r, int petals, double rotation) {
    for (int i = 0; i < petals; ++i) {
        double a = rotation + i * 2 * M_PI / petals;
        double px = cx + std::cos(a) * r * 0.55, py = cy + std::sin(a) * r * 0.55;
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, a);
        cairo_scale(cr, r * 0.5, r * 0.36);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr);
        cairo_restore(cr);
    }
}

void pathDiamond(cairo_t* cr, double cx, double cy, double rx, double ry) {
    pathPolygon(cr, {{cx, cy - ry}, {cx + rx, cy}, {cx, cy + ry}, {cx - rx, cy}});
}

// The handles lie close to the centre, which pulls the four sides inwards.
void pathSparkle(cairo_t* cr, double cx, double cy, double r) {
    const double k = r * 0.18;
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + k * 0.4, cy - k, cx + k, cy - k * 0.4, cx + r, cy);
    cairo_curve_to(cr, cx + k, cy + k * 0.4, cx + k * 0.4, cy + k, cx, cy + r);
    cairo_curve_to(cr, cx - k * 0.4, cy + k, cx - k, cy + k * 0.4, cx - r, cy);
    cairo_curve_to(cr, cx - k, cy - k * 0.4, cx - k * 0.4, cy - k, cx, cy - r);
    cairo_close_path(cr);
}

void pathTeardrop(cairo_t* cr, double cx, double cy, double r, double length) {
    // Point at the top (cx, cy - length), round end centred at (cx, cy).
    cairo_move_to(cr, cx, cy - length);
    cairo_curve_to(cr, cx + r * 0.4, cy - length * 0.5, cx + r, cy - r * 0.6, cx + r, cy);
    cairo_arc(cr, cx, cy, r, 0, M_PI);
    cairo_curve_to(cr, cx - r, cy - r * 0.6, cx - r * 0.4, cy - length * 0.5, cx, cy - length);
    cairo_close_path(cr);
}

// Offsets each point along the normal of the line between its neighbours, or of the single
// adjoining segment at the ends. For a line running down the page, `left` is the viewer's left. A
// short halfW repeats its last value, but it must not be empty if there are points.
std::vector<P> ribbon(const std::vector<P>& centre, const std::vector<double>& halfW) {
    const std::size_t n = centre.size();
    std::vector<P> left, right;
    for (std::size_t i = 0; i < n; ++i) {
        P a = centre[i > 0 ? i - 1 : i];
        P b = centre[i + 1 < n ? i + 1 : i];
        double dx = b.x - a.x, dy = b.y - a.y;
        double len = std::hypot(dx, dy);
        // Coincident neighbours have no direction; dividing by 1 makes the normal almost zero, so
        // the strip narrows to the centre point.
        if (len < 1e-9) {
            len = 1;
        }
        double nx = -dy / len, ny = dx / len;
        double w = halfW[std::min(i, halfW.size() - 1)];
        left.push_back(P{centre[i].x + nx * w, centre[i].y + ny * w});
        right.push_back(P{centre[i].x - nx * w, centre[i].y - ny * w});
    }
    // Going down one side and back up the other makes 2n points in outline order.
    std::vector<P> out = left;
    for (auto it = right.rbegin(); it != right.rend(); ++it) {
        out.push_back(*it);
    }
    return out;
}

}  // namespace art
