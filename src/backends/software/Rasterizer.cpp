#include "backends/software/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "backends/software/PixelMath.h"
#include "backends/software/PixelSpans.h"

namespace software {

/// The part of a texture a picture command samples: its extent in picture pixels, and in the
/// texture's stored pixels the texel range to clamp to and the range that is not clear.
struct PictureSource {
    double x = 0, y = 0, w = 0, h = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int visibleX0 = 0, visibleY0 = 0, visibleX1 = 0, visibleY1 = 0;
    int storedX = 0, storedY = 0;  ///< picture pixel of stored pixel (0, 0)
};

namespace {

using engine::DrawCommand;
using engine::PixelRect;

Tint MakeTint(const engine::Color& c) {
    auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; };
    float a = unit(c.a);
    Tint t;
    t.r = static_cast<uint32_t>(std::lround(unit(c.r) * a * 256));
    t.g = static_cast<uint32_t>(std::lround(unit(c.g) * a * 256));
    t.b = static_cast<uint32_t>(std::lround(unit(c.b) * a * 256));
    t.a = static_cast<uint32_t>(std::lround(a * 256));
    t.identity = t.r == 256 && t.g == 256 && t.b == 256 && t.a == 256;
    return t;
}

// Inline stand-ins for ceil and llround: these run per row and per picture, and the library
// calls showed in profiles.
inline int64_t Ceiling(double v) {
    auto i = static_cast<int64_t>(v);
    return i + (v > static_cast<double>(i));
}

inline int64_t Round(double v) { return static_cast<int64_t>(v < 0 ? v - 0.5 : v + 0.5); }

double NormalizedDegrees(float degrees) {
    double d = std::fmod(static_cast<double>(degrees), 360.0);
    if (d < 0) d += 360;
    return d;
}

}  // namespace

namespace geometry {

uint32_t PremultipliedColor(const engine::Color& c) {
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround((std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f) * 255));
    };
    return Premultiply(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// The first pixel whose centre lies at or after `edge`.
int PixelEdge(double edge) { return static_cast<int>(Ceiling(std::clamp(edge - 0.5, -1.0e8, 1.0e8))); }

bool Finite(const engine::PixelRect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

bool IsUpright(float degrees) {
    double d = NormalizedDegrees(degrees);
    return d < 1e-4 || d > 360 - 1e-4;
}

/// Where a turned destination lands on screen: its rotation, its pivot and the box of pixel
/// centres its corners span.
struct TurnedPlacement {
    double c = 1, s = 0, pivotX = 0, pivotY = 0, px = 0, py = 0;
    PixelBox box;
};

TurnedPlacement PlaceTurned(const engine::DrawCommand& command) {
    const engine::PixelRect& d = command.dest;
    TurnedPlacement t;
    double radians = NormalizedDegrees(command.rotation) * std::numbers::pi / 180.0;
    t.c = std::cos(radians), t.s = std::sin(radians);
    t.pivotX = command.pivot.x * d.w, t.pivotY = command.pivot.y * d.h;
    t.px = d.x + t.pivotX, t.py = d.y + t.pivotY;
    // Counter-clockwise on a y-down screen: local offset (ex, ey) lands at (ex c + ey s, -ex s + ey c).
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    for (double lx : {0.0, static_cast<double>(d.w)}) {
        for (double ly : {0.0, static_cast<double>(d.h)}) {
            double ex = lx - t.pivotX, ey = ly - t.pivotY;
            double sx = t.px + ex * t.c + ey * t.s, sy = t.py - ex * t.s + ey * t.c;
            minX = std::min(minX, sx), maxX = std::max(maxX, sx);
            minY = std::min(minY, sy), maxY = std::max(maxY, sy);
        }
    }
    t.box = {PixelEdge(minX), PixelEdge(minY), PixelEdge(maxX), PixelEdge(maxY)};
    return t;
}

PixelBox Covered(const engine::DrawCommand& command) {
    const engine::PixelRect& d = command.dest;
    if (!IsUpright(command.rotation)) return PlaceTurned(command).box;
    return {PixelEdge(d.x), PixelEdge(d.y), PixelEdge(static_cast<double>(d.x) + d.w),
            PixelEdge(static_cast<double>(d.y) + d.h)};
}

}  // namespace geometry

namespace {

using namespace geometry;
using engine::DrawCommand;
using engine::PixelRect;

bool NearInteger(double v) { return std::fabs(v - std::round(v)) < 1e-4; }

/// Where `0 <= a + b * x < 1` holds: [lo, hi) in x, empty when lo >= hi.
void UnitInterval(double a, double b, double& lo, double& hi) {
    if (std::fabs(b) < 1e-12) {
        if (a >= 0 && a < 1)
            lo = -1e18, hi = 1e18;
        else
            lo = 1, hi = 0;
        return;
    }
    double x0 = -a / b, x1 = (1 - a) / b;
    lo = std::min(x0, x1);
    hi = std::max(x0, x1);
}

/// Where `low <= a + b * x < high` holds, like UnitInterval.
void WindowInterval(double a, double b, double low, double high, double& lo, double& hi) {
    double extent = high - low;
    if (!(extent > 0)) {
        lo = 1, hi = 0;
        return;
    }
    UnitInterval((a - low) / extent, b / extent, lo, hi);
}

/// False when the command samples nothing that shows. Clamping to the stored part of a trimmed
/// picture samples what clamping to the whole picture would: trimming keeps a clear border.
bool ResolveSource(const DrawCommand& command, const Texture& texture, PictureSource& out) {
    double x = 0, y = 0, w = texture.width, h = texture.height;
    const PixelRect& s = command.source;
    if (s.w != 0 && s.h != 0 && Finite(s)) x = s.x, y = s.y, w = s.w, h = s.h;
    double left = std::max(0.0, x), top = std::max(0.0, y);
    double right = std::min<double>(texture.width, x + w), bottom = std::min<double>(texture.height, y + h);
    if (right <= left || bottom <= top) return false;
    const int x0 = static_cast<int>(std::floor(left)), y0 = static_cast<int>(std::floor(top));
    const int x1 = static_cast<int>(std::ceil(right)), y1 = static_cast<int>(std::ceil(bottom));
    if (std::max(x0, texture.visibleX0) >= std::min(x1, texture.visibleX1) ||
        std::max(y0, texture.visibleY0) >= std::min(y1, texture.visibleY1))
        return false;
    const int sx = texture.storedX, sy = texture.storedY;
    out = {left,
           top,
           right - left,
           bottom - top,
           std::max(x0, sx) - sx,
           std::max(y0, sy) - sy,
           std::min(x1, sx + texture.storedWidth) - sx,
           std::min(y1, sy + texture.storedHeight) - sy,
           texture.visibleX0 - sx,
           texture.visibleY0 - sy,
           texture.visibleX1 - sx,
           texture.visibleY1 - sy,
           sx,
           sy};
    return true;
}

/// Local coordinates u, v (0..1 across a turned rectangle) of the part of it worth visiting.
struct LocalWindow {
    double u0 = 0, u1 = 1, v0 = 0, v1 = 1;
};

/// Visits the pixels of a turned rectangle inside `bounds` that lie in `area`, one row span at
/// a time: the row's pixels within `bounds` run from `start`, where the local coordinates are
/// u, v, with their steps per pixel; those of them inside `window` and `area` are [x0, x1).
/// Spans start where they would without `area`, so every pixel samples the same either way.
template <class Span>
void ForEachTurnedSpan(const DrawCommand& command, const PixelBox& bounds, const PixelBox& area,
                       const LocalWindow& window, Span&& span) {
    const PixelRect& d = command.dest;
    const TurnedPlacement t = PlaceTurned(command);
    const double c = t.c, s = t.s, pivotX = t.pivotX, pivotY = t.pivotY, px = t.px, py = t.py;
    int x0 = std::max(bounds.x0, t.box.x0), x1 = std::min(bounds.x1, t.box.x1);
    int y0 = std::max({bounds.y0, area.y0, t.box.y0}), y1 = std::min({bounds.y1, area.y1, t.box.y1});
    if (x0 >= x1 || y0 >= y1) return;
    // Inverse: local = pivot + (qx c - qy s, qx s + qy c) for q = pixel centre - pivot point.
    double du = c / d.w, dv = s / d.h;
    for (int iy = y0; iy < y1; ++iy) {
        double qy = iy + 0.5 - py;
        // u, v at screen x = 0 (pixel centre coordinate), then linear in x.
        double u0 = (pivotX + (0 - px) * c - qy * s) / d.w;
        double v0 = (pivotY + (0 - px) * s + qy * c) / d.h;
        double ulo, uhi, vlo, vhi;
        UnitInterval(u0, du, ulo, uhi);
        UnitInterval(v0, dv, vlo, vhi);
        double lo = std::max(ulo, vlo), hi = std::min(uhi, vhi);
        if (lo >= hi) continue;
        int sx0 = std::max(x0, PixelEdge(lo)), sx1 = std::min(x1, PixelEdge(hi));
        if (sx0 >= sx1) continue;
        double cx = sx0 + 0.5;
        double ustart = u0 + du * cx, vstart = v0 + dv * cx;
        int wx0 = sx0, wx1 = sx1;
        if (window.u0 > 0 || window.u1 < 1 || window.v0 > 0 || window.v1 < 1) {
            // The window narrows the span without moving its start, so every pixel keeps the
            // coordinates it has without one.
            double wulo, wuhi, wvlo, wvhi;
            WindowInterval(u0, du, window.u0, window.u1, wulo, wuhi);
            WindowInterval(v0, dv, window.v0, window.v1, wvlo, wvhi);
            double wlo = std::max(wulo, wvlo), whi = std::min(wuhi, wvhi);
            if (wlo >= whi) continue;
            wx0 = std::max(sx0, PixelEdge(wlo)), wx1 = std::min(sx1, PixelEdge(whi));
        }
        wx0 = std::max(wx0, area.x0), wx1 = std::min(wx1, area.x1);
        if (wx0 >= wx1) continue;
        span(iy, sx0, wx0, wx1, ustart, vstart, du, dv);
    }
}

/// Bilinear taps along one axis: for a texel coordinate (16.16 fixed point, less half a texel)
/// the texel pair and the weight of the second. With room for pairs (two texels or more) the
/// pair is always (c, c + 1), which the vectorised loops need; at the edges this samples what
/// clamping each texel separately would.
inline void Taps(int64_t fixed, int lo, int hi, int& c0, int& c1, int& weight) {
    int64_t c = fixed >> 16;
    int f = static_cast<int>((fixed >> 8) & 255);
    if (hi - lo < 2) {
        c0 = c1 = lo, weight = 0;
    } else if (c < lo) {
        c0 = lo, c1 = lo + 1, weight = 0;
    } else if (c > hi - 2) {
        c0 = hi - 2, c1 = hi - 1, weight = 256;
    } else {
        c0 = static_cast<int>(c), c1 = c0 + 1, weight = f;
    }
}

/// Texel coordinates of pixel centres along one axis: start + i * step, 16.16 fixed point.
struct FixedLine {
    int64_t start = 0, step = 0;
    int64_t At(int i) const { return start + step * i; }
};

FixedLine TexelLine(double destStart, double destSize, double srcStart, double srcSize, bool flip, int first,
                    double shift) {
    // texel(p) = srcStart + u * srcSize, u = (p + 0.5 - destStart) / destSize, mirrored by a flip.
    double scale = srcSize / destSize;
    double origin = srcStart + ((first + 0.5 - destStart) / destSize) * srcSize;
    if (flip) {
        origin = srcStart + srcSize - (origin - srcStart);
        scale = -scale;
    }
    constexpr double kOne = 65536.0;
    auto fixed = [](double v) { return Round(std::clamp(v, -1.0e9, 1.0e9) * kOne); };
    return {fixed(origin - shift), fixed(scale)};
}

/// A turned picture's texel position along each axis, in picture pixels: a + u * b for local
/// coordinates u, v in 0..1, mirrored by flips.
struct TexelAxes {
    double ax = 0, bx = 1, ay = 0, by = 1;
};

TexelAxes AxesOf(const DrawCommand& command, const PictureSource& src) {
    return {command.flipX ? src.x + src.w : src.x, command.flipX ? -src.w : src.w,
            command.flipY ? src.y + src.h : src.y, command.flipY ? -src.h : src.h};
}

/// The local coordinates of the texels that are not clear, with a texel to spare on each side:
/// farther out every sample, bilinear or nearest, is clear.
LocalWindow VisibleWindow(const TexelAxes& axes, const PictureSource& src) {
    auto range = [](double a, double b, double first, double last, double& lo, double& hi) {
        lo = (first - a) / b, hi = (last - a) / b;
        if (lo > hi) std::swap(lo, hi);
        lo = std::max(0.0, lo), hi = std::min(1.0, hi);
    };
    LocalWindow window;
    range(axes.ax, axes.bx, src.storedX + src.visibleX0 - 1.0, src.storedX + src.visibleX1 + 1.0, window.u0, window.u1);
    range(axes.ay, axes.by, src.storedY + src.visibleY0 - 1.0, src.storedY + src.visibleY1 + 1.0, window.v0, window.v1);
    return window;
}

int NearestTexel(int64_t fixed, int lo, int hi) {
    return static_cast<int>(std::clamp<int64_t>(fixed >> 16, lo, hi - 1));
}

/// Whether the pixel sampled at `fixed` reads a texel in [visibleLo, visibleHi).
bool Reaches(bool bilinear, int64_t fixed, int lo, int hi, int visibleLo, int visibleHi) {
    auto visible = [&](int texel) { return texel >= visibleLo && texel < visibleHi; };
    if (!bilinear) return visible(NearestTexel(fixed, lo, hi));
    int c0, c1, weight;
    Taps(fixed, lo, hi, c0, c1, weight);
    return (weight < 256 && visible(c0)) || (weight > 0 && visible(c1));
}

/// Leaves out the outermost pixels [first, last) whose samples read only clear texels; false
/// when none is left.
bool NarrowToVisible(bool bilinear, FixedLine& line, int& first, int& last, int lo, int hi, int visibleLo,
                     int visibleHi) {
    int count = last - first, skip = 0;
    while (skip < count && !Reaches(bilinear, line.At(skip), lo, hi, visibleLo, visibleHi)) ++skip;
    while (count > skip && !Reaches(bilinear, line.At(count - 1), lo, hi, visibleLo, visibleHi)) --count;
    line.start += line.step * skip;
    last = first + count;
    first += skip;
    return first < last;
}

/// Narrows the pixels [first, last) to [lo, hi), moving the line's start along with them.
bool ClipLine(FixedLine& line, int& first, int& last, int lo, int hi) {
    if (first < lo) {
        line.start += line.step * (lo - first);
        first = lo;
    }
    last = std::min(last, hi);
    return first < last;
}

}  // namespace

bool geometry::SamplesSomething(const DrawCommand& command, const Texture& texture) {
    PictureSource src;
    return ResolveSource(command, texture, src);
}

PixelBox geometry::PictureExtent(const DrawCommand& command, const Texture& texture) {
    PictureSource src;
    if (!ResolveSource(command, texture, src)) return {};
    const PixelBox covered = Covered(command);
    const LocalWindow window = VisibleWindow(AxesOf(command, src), src);
    if (!(window.u0 < window.u1 && window.v0 < window.v1)) return covered;
    // The window's corners placed as the destination's are: pixels outside it sample only
    // clear texels, upright or turned.
    const PixelRect& d = command.dest;
    double c = 1, s = 0;
    if (!IsUpright(command.rotation)) {
        const double radians = NormalizedDegrees(command.rotation) * std::numbers::pi / 180.0;
        c = std::cos(radians), s = std::sin(radians);
    }
    const double pivotX = command.pivot.x * d.w, pivotY = command.pivot.y * d.h;
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    for (double u : {window.u0, window.u1}) {
        for (double v : {window.v0, window.v1}) {
            const double ex = u * d.w - pivotX, ey = v * d.h - pivotY;
            const double sx = d.x + pivotX + ex * c + ey * s, sy = d.y + pivotY - ex * s + ey * c;
            minX = std::min(minX, sx), maxX = std::max(maxX, sx);
            minY = std::min(minY, sy), maxY = std::max(maxY, sy);
        }
    }
    // A pixel to spare on each side for rounding.
    const PixelBox box{PixelEdge(minX) - 1, PixelEdge(minY) - 1, PixelEdge(maxX) + 1, PixelEdge(maxY) + 1};
    return Intersect(covered, box);
}

// --- Frames and areas ---

void Rasterizer::BeginFrame() {
    // What the last frame drew stays turned; the rest goes.
    ++frame_;
    std::erase_if(turned_, [&](const auto& item) {
        bool stale = item.second.lastFrame + 1 < frame_;
        if (stale) cacheBytes_ -= item.second.pixels.size() * sizeof(uint32_t);
        return stale;
    });
    std::erase_if(turnedSeen_, [&](const auto& item) { return item.second + 1 < frame_; });
}

void Rasterizer::DrawArea(const PreparedFrame& frame, const PixelBox& area, Framebuffer& target) {
    if (area.empty()) return;
    if (frame.clear)
        for (int y = area.y0; y < area.y1; ++y)
            std::fill(target.Row(y) + area.x0, target.Row(y) + area.x1, frame.clearColor);
    FindCovers(frame, area);
    size_t next = 0;  // the first cover drawn after the command
    for (size_t i = 0; i < frame.commands.size(); ++i) {
        while (next < covers_.size() && covers_[next].command <= i) ++next;
        covered_ = next < covers_.size() ? &covers_[next] : nullptr;
        const PreparedCommand& command = frame.commands[i];
        if (!Intersect(command.extent, area).empty()) Draw(frame, command, area, target);
    }
    covered_ = nullptr;
}

void Rasterizer::FindCovers(const PreparedFrame& frame, const PixelBox& area) {
    covers_.clear();
    coverTop_ = area.y0;
    if (!skipCovered_ || sampling_ != Sampling::Bilinear) return;
    // Turned pictures drawn untinted, where their samples read only opaque texels.
    for (size_t i = 0; i < frame.commands.size(); ++i) {
        const PreparedCommand& prepared = frame.commands[i];
        const DrawCommand& command = *prepared.command;
        PictureSource src;
        if (command.kind != DrawCommand::Kind::Picture || !prepared.texture || IsUpright(command.rotation) ||
            Intersect(prepared.extent, area).empty() || !MakeTint(command.color).identity ||
            !ResolveSource(command, *prepared.texture, src))
            continue;
        Cover cover{i, std::vector<std::pair<int, int>>(static_cast<size_t>(area.y1 - area.y0), {0, 0})};
        bool any = false;
        ForEachSpan(command, prepared.bounds, area, *prepared.texture, src,
                    [&](int iy, int sx0, const TurnedSpan& span) {
                        auto [first, last] = OpaqueRun(span, prepared.texture->rowOpaque.data());
                        if (first < last) cover.rows[iy - area.y0] = {sx0 + first, sx0 + last}, any = true;
                    });
        if (any) covers_.push_back(std::move(cover));
    }
    // Each cover then holds what it or any drawn after it covers, one run a row: where two runs
    // meet their union, else the longer.
    for (size_t k = covers_.size(); k-- > 1;) {
        auto& rows = covers_[k - 1].rows;
        const auto& later = covers_[k].rows;
        for (size_t r = 0; r < rows.size(); ++r) {
            auto& a = rows[r];
            const auto& b = later[r];
            if (b.first >= b.second) continue;
            if (a.first >= a.second)
                a = b;
            else if (a.first <= b.second && b.first <= a.second)
                a = {std::min(a.first, b.first), std::max(a.second, b.second)};
            else if (b.second - b.first > a.second - a.first)
                a = b;
        }
    }
}

void Rasterizer::Draw(const PreparedFrame& frame, const PreparedCommand& prepared, const PixelBox& area,
                      Framebuffer& target) {
    const DrawCommand& command = *prepared.command;
    switch (command.kind) {
        case DrawCommand::Kind::Rect: DrawRect(command, prepared.bounds, area, target); break;
        case DrawCommand::Kind::Picture: DrawPicture(prepared, area, target); break;
        case DrawCommand::Kind::Text: DrawText(frame, prepared, area, target); break;
    }
}

// --- Rectangles and text ---

void Rasterizer::DrawRect(const DrawCommand& command, const PixelBox& bounds, const PixelBox& area,
                          Framebuffer& target) {
    uint32_t color = PremultipliedColor(command.color);
    bool opaque = (color >> 24) == 255;
    auto fill = [&](int iy, int x0, int x1) {
        uint32_t* row = target.Row(iy);
        if (opaque)
            std::fill(row + x0, row + x1, color);
        else
            for (int ix = x0; ix < x1; ++ix) row[ix] = Over(row[ix], color);
    };
    if (!IsUpright(command.rotation)) {
        ForEachTurnedSpan(command, bounds, area, LocalWindow{},
                          [&](int iy, int, int sx0, int sx1, double, double, double, double) { fill(iy, sx0, sx1); });
        return;
    }
    const PixelBox box = Intersect(Intersect(bounds, area), Covered(command));
    for (int iy = box.y0; iy < box.y1; ++iy) fill(iy, box.x0, box.x1);
}

void Rasterizer::DrawText(const PreparedFrame& frame, const PreparedCommand& prepared, const PixelBox& area,
                          Framebuffer& target) {
    const PixelBox clip = Intersect(prepared.bounds, area);
    for (size_t i = 0; i < prepared.glyphCount; ++i) {
        const PlacedGlyph& placed = frame.glyphs[prepared.firstGlyph + i];
        const Glyph& glyph = *placed.glyph;
        const int gx = placed.x, gy = placed.y;
        int cx0 = std::max(clip.x0, gx), cx1 = std::min(clip.x1, gx + glyph.width);
        int cy0 = std::max(clip.y0, gy), cy1 = std::min(clip.y1, gy + glyph.height);
        if (cx0 >= cx1) continue;
        for (int y = cy0; y < cy1; ++y) {
            const uint8_t* coverage = glyph.coverage.data() + static_cast<size_t>(y - gy) * glyph.width + (cx0 - gx);
            BlendCoverage(coverage, prepared.color, target.Row(y) + cx0, cx1 - cx0, vectorized_);
        }
    }
}

// --- Caches ---

size_t Rasterizer::TurnedHash::operator()(const TurnedKey& k) const {
    uint64_t h = k.texture * 0x9E3779B97F4A7C15ull;
    for (float v : {k.x, k.y, k.w, k.h, k.rotation, k.pivotX, k.pivotY, k.sourceX, k.sourceY, k.sourceW, k.sourceH}) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 0x100000001B3ull;
    }
    for (int v : {k.x0, k.y0, k.x1, k.y1, k.flipX ? 1 : 0, k.flipY ? 2 : 0, k.bilinear ? 4 : 0})
        h = (h ^ static_cast<uint64_t>(static_cast<uint32_t>(v))) * 0x100000001B3ull;
    return static_cast<size_t>(h);
}

size_t ResampleKeyHash::operator()(const ResampleKey& k) const {
    uint64_t h = k.texture * 0x9E3779B97F4A7C15ull;
    for (int64_t v : {k.start, k.step, static_cast<int64_t>(k.count), static_cast<int64_t>(k.x0),
                      static_cast<int64_t>(k.x1), static_cast<int64_t>(k.rowLo), static_cast<int64_t>(k.rowHi)})
        h = (h ^ static_cast<uint64_t>(v)) * 0x100000001B3ull;
    return static_cast<size_t>(h);
}

SharedResample::SharedResample(const ResampleKey& key, RowBuffer buffer) : key_(key) {
    const int n = key.count, rows = key.rowHi - key.rowLo;
    // Rows start on their own cache line, so bands making neighbouring rows do not share one.
    stride_ = (static_cast<size_t>(n) + 15) & ~size_t{15};
    const size_t needed = stride_ * rows;
    if (buffer.capacity < needed) buffer = {std::unique_ptr<uint32_t[]>(new uint32_t[needed]), needed};
    buffer_ = std::move(buffer);
    states_.reset(new std::atomic<uint8_t>[rows]);
    for (int r = 0; r < rows; ++r) states_[r].store(kNotMade, std::memory_order_relaxed);
    cols0_.resize(n), cols1_.resize(n), weights_.resize(n);
    const FixedLine across{key.start, key.step};
    for (int i = 0; i < n; ++i) Taps(across.At(i), key.x0, key.x1, cols0_[i], cols1_[i], weights_[i]);
    taps_ = {cols0_.data(), cols1_.data(), weights_.data(), nullptr, n};
    if (key.x1 - key.x0 >= 2) {
        laneWeights_.resize(static_cast<size_t>(n) * 8);
        for (int i = 0; i < n; ++i)
            for (int l = 0; l < 4; ++l) {
                laneWeights_[8 * i + l] = static_cast<uint16_t>(256 - weights_[i]);
                laneWeights_[8 * i + 4 + l] = static_cast<uint16_t>(weights_[i]);
            }
        taps_.laneWeights = laneWeights_.data();
    }
}

const uint32_t* SharedResample::Made(int r) const {
    return states_[r - key_.rowLo].load(std::memory_order_acquire) == kMade ? RowAt(r) : nullptr;
}

uint32_t* SharedResample::Claim(int r) {
    uint8_t expected = kNotMade;
    return states_[r - key_.rowLo].compare_exchange_strong(expected, kBeingMade, std::memory_order_relaxed) ? RowAt(r)
                                                                                                            : nullptr;
}

void SharedResample::Publish(int r) { states_[r - key_.rowLo].store(kMade, std::memory_order_release); }

void ResampleCache::BeginFrame() {
    ++frame_;
    // A picture drawn at a new place each frame leaves its rows behind every frame; their
    // buffers are kept for the next, rather than handed back to the system and faulted in anew.
    constexpr size_t kSpares = 64;
    std::erase_if(kept_, [&](auto& item) {
        if (item.second->lastFrame + 1 >= frame_) return false;
        bytes_ -= item.second->bytes();
        if (spare_.size() < kSpares) spare_.push_back(item.second->TakeBuffer());
        return true;
    });
    std::erase_if(seen_, [&](const auto& item) { return item.second + 1 < frame_; });
}

std::vector<SharedResample*> ResampleCache::Share(const std::vector<ResampleKey>& keys) {
    drawsThisFrame_.clear();
    for (const ResampleKey& key : keys) ++drawsThisFrame_[key];
    std::vector<SharedResample*> shared(keys.size(), nullptr);
    for (size_t i = 0; i < keys.size(); ++i) {
        const ResampleKey& key = keys[i];
        auto kept = kept_.find(key);
        if (kept != kept_.end()) {
            shared[i] = kept->second.get();
        } else {
            auto seen = seen_.find(key);
            const bool again = drawsThisFrame_[key] > 1 || (seen != seen_.end() && seen->second + 1 == frame_);
            if (again) shared[i] = Make(key);
        }
        if (shared[i]) shared[i]->lastFrame = frame_;
        seen_[key] = frame_;
    }
    return shared;
}

SharedResample* ResampleCache::Make(const ResampleKey& key) {
    const size_t needed = ((static_cast<size_t>(key.count) + 15) & ~size_t{15}) * (key.rowHi - key.rowLo);
    if (bytes_ + needed * sizeof(uint32_t) > budget_) return nullptr;
    // The smallest spare buffer with room enough, if any.
    auto best = spare_.end();
    for (auto it = spare_.begin(); it != spare_.end(); ++it)
        if (it->capacity >= needed && (best == spare_.end() || it->capacity < best->capacity)) best = it;
    RowBuffer buffer;
    if (best != spare_.end()) {
        buffer = std::move(*best);
        spare_.erase(best);
    }
    auto made = std::make_unique<SharedResample>(key, std::move(buffer));
    bytes_ += made->bytes();
    return kept_.emplace(key, std::move(made)).first->second.get();
}

// --- Turned pictures ---

template <class Visit>
void Rasterizer::ForEachSpan(const DrawCommand& command, const PixelBox& bounds, const PixelBox& area,
                             const Texture& texture, const PictureSource& src, Visit&& visit) const {
    const bool bilinear = sampling_ == Sampling::Bilinear;
    const TexelAxes axes = AxesOf(command, src);
    const double half = bilinear ? 0.5 : 0.0;
    TurnedSpan span;
    span.pixels = texture.pixels;
    span.stride = texture.storedWidth;
    span.x0 = src.x0, span.y0 = src.y0, span.x1 = src.x1, span.y1 = src.y1;
    // Texel coordinates are worked out in picture pixels, as for an untrimmed picture, and
    // moved to the stored pixels in whole texels, so trimming changes no sample.
    const int64_t shiftX = static_cast<int64_t>(src.storedX) << 16, shiftY = static_cast<int64_t>(src.storedY) << 16;
    ForEachTurnedSpan(
        command, bounds, area, VisibleWindow(axes, src),
        [&](int iy, int start, int sx0, int sx1, double u, double v, double du, double dv) {
            constexpr double kOne = 65536.0;
            const int64_t dtx = Round(du * axes.bx * kOne), dty = Round(dv * axes.by * kOne);
            const int64_t skipped = sx0 - start;
            span.tx = static_cast<int32_t>(Round((axes.ax + u * axes.bx - half) * kOne) - shiftX + skipped * dtx);
            span.ty = static_cast<int32_t>(Round((axes.ay + v * axes.by - half) * kOne) - shiftY + skipped * dty);
            span.dtx = static_cast<int32_t>(dtx);
            span.dty = static_cast<int32_t>(dty);
            span.count = sx1 - sx0;
            visit(iy, sx0, span);
        });
}

void Rasterizer::SampleTurned(const DrawCommand& command, const PixelBox& bounds, const PixelBox& area,
                              const Texture& texture, const PictureSource& src, const Tint& tint, const TurnedRow& row,
                              bool skipCovered) {
    const bool bilinear = sampling_ == Sampling::Bilinear;
    ForEachSpan(command, bounds, area, texture, src, [&](int iy, int sx0, const TurnedSpan& span) {
        uint32_t* out = row(iy, sx0, sx0 + span.count);
        auto draw = [&](int first, int last) {
            TurnedSpan run = span;
            run.tx = static_cast<int32_t>(span.tx + int64_t{first} * span.dtx);
            run.ty = static_cast<int32_t>(span.ty + int64_t{first} * span.dty);
            run.count = last - first;
            if (bilinear)
                BlendTurnedBilinear(run, tint, out + first, vectorized_);
            else
                BlendTurnedNearest(run, tint, out + first);
        };
        // Only the runs that reach texels that are not clear: the rest would blend nothing.
        ContentRuns(span, texture.rowContent.data(), runs_);
        for (auto [first, last] : runs_) {
            if (skipCovered)
                Uncovered(iy, sx0 + first, sx0 + last, [&](int x0, int x1) { draw(x0 - sx0, x1 - sx0); });
            else
                draw(first, last);
        }
    });
}

Rasterizer::TurnedImage* Rasterizer::TurnedImageFor(const TurnedKey& key, const DrawCommand& command,
                                                    const PixelBox& bounds, const PixelBox& area,
                                                    const Texture& texture, const PictureSource& src) {
    auto cached = turned_.find(key);
    if (cached != turned_.end()) return &cached->second;
    // Only a picture that stays put is worth keeping: one drawn the same way last frame.
    auto seen = turnedSeen_.find(key);
    bool again = seen != turnedSeen_.end() && seen->second + 1 == frame_;
    turnedSeen_[key] = frame_;
    if (!again) return nullptr;
    TurnedImage image;
    int top = area.y1, bottom = area.y0, left = area.x1, right = area.x0;
    ForEachTurnedSpan(command, bounds, area, VisibleWindow(AxesOf(command, src), src),
                      [&](int iy, int, int sx0, int sx1, double, double, double, double) {
                          top = std::min(top, iy), bottom = std::max(bottom, iy + 1);
                          left = std::min(left, sx0), right = std::max(right, sx1);
                      });
    if (top >= bottom || left >= right) return nullptr;
    image.x0 = left, image.y0 = top, image.width = right - left;
    size_t bytes = static_cast<size_t>(right - left) * (bottom - top) * sizeof(uint32_t);
    if (cacheBytes_ + bytes > cacheBudget_) return nullptr;
    image.pixels.assign(static_cast<size_t>(right - left) * (bottom - top), 0);
    image.spans.assign(static_cast<size_t>(bottom - top), {0, 0});
    // Sampled untinted over nothing, which keeps each sample as it is; the tint is applied
    // when the image is blended, so the pixels match drawing straight to the target.
    SampleTurned(
        command, bounds, area, texture, src, Tint{},
        [&](int iy, int x0, int x1) {
            image.spans[iy - image.y0] = {x0, x1};
            return image.pixels.data() + static_cast<size_t>(iy - image.y0) * image.width + (x0 - image.x0);
        },
        false);
    cacheBytes_ += bytes;
    return &turned_.emplace(key, std::move(image)).first->second;
}

void Rasterizer::DrawTurnedPicture(const DrawCommand& command, const PixelBox& bounds, const PixelBox& area,
                                   const Texture& texture, const PictureSource& src, const Tint& tint,
                                   Framebuffer& target) {
    const PixelRect& d = command.dest;
    const PixelBox drawn = Intersect(bounds, area);
    TurnedKey key{texture.id,
                  d.x,
                  d.y,
                  d.w,
                  d.h,
                  command.rotation,
                  command.pivot.x,
                  command.pivot.y,
                  command.source.x,
                  command.source.y,
                  command.source.w,
                  command.source.h,
                  drawn.x0,
                  drawn.y0,
                  drawn.x1,
                  drawn.y1,
                  command.flipX,
                  command.flipY,
                  sampling_ == Sampling::Bilinear};
    TurnedImage* image = TurnedImageFor(key, command, bounds, area, texture, src);
    if (!image) {
        SampleTurned(
            command, bounds, area, texture, src, tint, [&](int iy, int x0, int) { return target.Row(iy) + x0; }, true);
        return;
    }
    image->lastFrame = frame_;
    for (size_t r = 0; r < image->spans.size(); ++r) {
        auto [x0, x1] = image->spans[r];
        if (x0 >= x1) continue;
        int iy = image->y0 + static_cast<int>(r);
        const uint32_t* in = image->pixels.data() + r * image->width;
        Uncovered(iy, x0, x1, [&](int a, int b) {
            const uint32_t* from = in + (a - image->x0);
            BlendRows(from, from, 0, tint, target.Row(iy) + a, b - a, vectorized_);
        });
    }
}

// --- Upright pictures ---

/// How an upright picture maps onto the pixels [x0, x1) x [y0, y1) it is drawn on: the texel
/// coordinate of each pixel column and row.
struct Rasterizer::UprightPlan {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    FixedLine across, down;
    bool bilinear = true;
    /// Drawn at its own size on whole pixels and not mirrored across: rows are copied.
    bool copyRows = false;
    int width() const { return x1 - x0; }
};

void Rasterizer::DrawPicture(const PreparedCommand& prepared, const PixelBox& area, Framebuffer& target) {
    const DrawCommand& command = *prepared.command;
    const Texture& texture = *prepared.texture;
    PictureSource src;
    if (!ResolveSource(command, texture, src)) return;
    Tint tint = MakeTint(command.color);
    if (tint.a == 0) return;
    if (!IsUpright(command.rotation)) {
        DrawTurnedPicture(command, prepared.bounds, area, texture, src, tint, target);
        return;
    }
    UprightPlan plan;
    if (!PlanUpright(command, src, prepared.bounds, area, sampling_ == Sampling::Bilinear, plan)) return;
    if (plan.copyRows)
        CopyRows(plan, texture, src, tint, target);
    else if (!plan.bilinear)
        DrawNearest(plan, texture, src, tint, target);
    else
        DrawBilinear(plan, prepared, src, tint, target);
}

bool Rasterizer::PlanUpright(const DrawCommand& command, const PictureSource& src, const PixelBox& bounds,
                             const PixelBox& area, bool bilinear, UprightPlan& plan) const {
    const PixelRect& d = command.dest;
    // Worked out over the whole of `bounds` and only then narrowed to `area`, so a part of the
    // picture samples what the whole would.
    PixelBox box = Intersect(bounds, Covered(command));
    if (box.empty()) return false;
    // Drawn at its own size on whole pixels, every pixel centre hits a texel centre: bilinear
    // would give the same result, slower.
    const bool exact = std::fabs(src.w - d.w) < 1e-4 && std::fabs(src.h - d.h) < 1e-4 && NearInteger(d.x - src.x) &&
                       NearInteger(d.y - src.y);
    if (exact) bilinear = false;
    // Nearest sampling reads the texel under the centre; bilinear sits half a texel back.
    const double shift = bilinear ? 0.5 : 0.0;
    FixedLine across = TexelLine(d.x, d.w, src.x, src.w, command.flipX, box.x0, shift);
    FixedLine down = TexelLine(d.y, d.h, src.y, src.h, command.flipY, box.y0, shift);
    // Worked out in picture pixels, then moved to the stored ones by whole texels, so a trimmed
    // picture samples exactly what the whole one would.
    across.start -= static_cast<int64_t>(src.storedX) << 16;
    down.start -= static_cast<int64_t>(src.storedY) << 16;
    plan.copyRows = exact && !command.flipX;
    if (plan.copyRows) across = {across.start & ~int64_t{0xFFFF}, 65536};
    plan.bilinear = bilinear;
    int x0 = box.x0, x1 = box.x1, y0 = box.y0, y1 = box.y1;
    // Pixels whose samples read only clear texels add nothing; the outermost of them are skipped.
    if (!NarrowToVisible(bilinear, across, x0, x1, src.x0, src.x1, src.visibleX0, src.visibleX1) ||
        !NarrowToVisible(bilinear, down, y0, y1, src.y0, src.y1, src.visibleY0, src.visibleY1))
        return false;
    if (!ClipLine(across, x0, x1, area.x0, area.x1) || !ClipLine(down, y0, y1, area.y0, area.y1)) return false;
    plan.x0 = x0, plan.x1 = x1, plan.y0 = y0, plan.y1 = y1;
    plan.across = across, plan.down = down;
    return true;
}

void Rasterizer::CopyRows(const UprightPlan& plan, const Texture& texture, const PictureSource& src, const Tint& tint,
                          Framebuffer& target) {
    const size_t stride = static_cast<size_t>(texture.storedWidth);
    const int column = NearestTexel(plan.across.At(0), src.x0, src.x1);
    for (int iy = plan.y0; iy < plan.y1; ++iy) {
        const uint32_t* in =
            texture.pixels + NearestTexel(plan.down.At(iy - plan.y0), src.y0, src.y1) * stride + column;
        uint32_t* out = target.Row(iy);
        Uncovered(iy, plan.x0, plan.x1, [&](int a, int b) {
            const uint32_t* from = in + (a - plan.x0);
            if (tint.identity && texture.opaque)
                std::copy(from, from + (b - a), out + a);
            else
                BlendRows(from, from, 0, tint, out + a, b - a, vectorized_);
        });
    }
}

void Rasterizer::DrawNearest(const UprightPlan& plan, const Texture& texture, const PictureSource& src,
                             const Tint& tint, Framebuffer& target) {
    const int n = plan.width();
    const size_t stride = static_cast<size_t>(texture.storedWidth);
    columns0_.resize(n);
    for (int i = 0; i < n; ++i) columns0_[i] = NearestTexel(plan.across.At(i), src.x0, src.x1);
    for (int iy = plan.y0; iy < plan.y1; ++iy) {
        const uint32_t* row = texture.pixels + NearestTexel(plan.down.At(iy - plan.y0), src.y0, src.y1) * stride;
        uint32_t* out = target.Row(iy) + plan.x0;
        for (int i = 0; i < n; ++i) {
            uint32_t p = row[columns0_[i]];
            if (p == 0) continue;
            if (!tint.identity) p = Apply(p, tint);
            Put(out[i], p);
        }
    }
}

/// Texture rows resampled across for one upright picture: straight from the texture when its
/// columns map one to one, else from the rows shared between bands, else from two scratch slots.
class Rasterizer::ResampledRows {
public:
    /// For texture rows resampled at `count` columns along `across`; `shared` holds them from
    /// column `sharedOffset` on.
    ResampledRows(Rasterizer& owner, const Texture& texture, const PictureSource& src, const FixedLine& across,
                  int count, SharedResample* shared, int sharedOffset)
        : owner_(owner),
          texture_(texture),
          src_(src),
          across_(across),
          count_(count),
          shared_(shared),
          sharedOffset_(sharedOffset) {
        if (ReadsTexelsAsTheyAre(across, src, count)) {
            straight_ = texture.pixels + (across.start >> 16);
            return;
        }
        for (auto& slot : owner.slots_) slot.resize(count);
    }

    /// Texture row `r` resampled; keeps row `keep` if it is in a slot.
    const uint32_t* Row(int r, int keep) {
        const size_t stride = static_cast<size_t>(texture_.storedWidth);
        if (straight_) return straight_ + r * stride;
        if (shared_) {
            if (const uint32_t* made = shared_->Made(r)) return made + sharedOffset_;
            if (uint32_t* row = shared_->Claim(r)) {
                ResampleRow(TextureRow(r), shared_->taps(), row, owner_.vectorized_);
                shared_->Publish(r);
                return row + sharedOffset_;
            }
            // Being made by another band: this one makes its own rather than wait.
        }
        auto& slots = owner_.slots_;
        if (slotRow_[0] == r) return slots[0].data();
        if (slotRow_[1] == r) return slots[1].data();
        int s = slotRow_[0] == keep ? 1 : 0;
        if (!taps_.cols0) PrepareTaps();
        ResampleRow(TextureRow(r), taps_, slots[s].data(), owner_.vectorized_);
        slotRow_[s] = r;
        return slots[s].data();
    }

    /// Whether columns along `across` read texels one to one, so there is nothing to resample.
    static bool ReadsTexelsAsTheyAre(const FixedLine& across, const PictureSource& src, int count) {
        const int64_t firstColumn = across.start >> 16;
        return across.step == 65536 && (across.start & 0xFFFF) == 0 && firstColumn >= src.x0 &&
               firstColumn + count <= src.x1;
    }

private:
    const uint32_t* TextureRow(int r) const { return texture_.pixels + r * static_cast<size_t>(texture_.storedWidth); }

    void PrepareTaps() {
        auto& cols0 = owner_.columns0_;
        auto& cols1 = owner_.columns1_;
        auto& weights = owner_.columnWeights_;
        const int n = count_;
        cols0.resize(n), cols1.resize(n), weights.resize(n);
        for (int i = 0; i < n; ++i) Taps(across_.At(i), src_.x0, src_.x1, cols0[i], cols1[i], weights[i]);
        taps_.cols0 = cols0.data();
        taps_.cols1 = cols1.data();
        taps_.weights = weights.data();
        taps_.count = n;
        if (owner_.vectorized_ && src_.x1 - src_.x0 >= 2) {
            auto& lanes = owner_.laneWeights_;
            lanes.resize(static_cast<size_t>(n) * 8);
            for (int i = 0; i < n; ++i)
                for (int l = 0; l < 4; ++l) {
                    lanes[8 * i + l] = static_cast<uint16_t>(256 - weights[i]);
                    lanes[8 * i + 4 + l] = static_cast<uint16_t>(weights[i]);
                }
            taps_.laneWeights = lanes.data();
        }
    }

    Rasterizer& owner_;
    const Texture& texture_;
    const PictureSource& src_;
    const FixedLine across_;
    const int count_;
    SharedResample* const shared_;
    const int sharedOffset_;
    const uint32_t* straight_ = nullptr;
    ColumnTaps taps_;
    int slotRow_[2] = {-1, -1};
};

bool Rasterizer::ResampleKeyOf(const PreparedCommand& prepared, ResampleKey& key, int& x0) const {
    const DrawCommand& command = *prepared.command;
    if (command.kind != DrawCommand::Kind::Picture || !prepared.texture || sampling_ != Sampling::Bilinear ||
        !IsUpright(command.rotation) || MakeTint(command.color).a == 0)
        return false;
    PictureSource src;
    UprightPlan plan;
    // Planned over all of its bounds: a band reads a part of these rows and columns.
    if (!ResolveSource(command, *prepared.texture, src) ||
        !PlanUpright(command, src, prepared.bounds, prepared.bounds, true, plan) || !plan.bilinear ||
        ResampledRows::ReadsTexelsAsTheyAre(plan.across, src, plan.width()))
        return false;
    // The texture rows the pixel rows read lie between those of the first and the last.
    int first0, first1, last0, last1, weight;
    Taps(plan.down.At(0), src.y0, src.y1, first0, first1, weight);
    Taps(plan.down.At(plan.y1 - 1 - plan.y0), src.y0, src.y1, last0, last1, weight);
    key = {prepared.texture->id,    plan.across.start,          plan.across.step, plan.width(), src.x0, src.x1,
           std::min(first0, last0), std::max(first1, last1) + 1};
    x0 = plan.x0;
    return true;
}

void Rasterizer::DrawBilinear(const UprightPlan& plan, const PreparedCommand& prepared, const PictureSource& src,
                              const Tint& tint, Framebuffer& target) {
    // Separable: each texture row is resampled across once, and every output row mixes two
    // resampled rows.
    const int n = plan.width();
    ResampledRows rows(*this, *prepared.texture, src, plan.across, n, prepared.resampled,
                       plan.x0 - prepared.resampledX0);
    for (int iy = plan.y0; iy < plan.y1; ++iy) {
        int r0, r1, fy;
        Taps(plan.down.At(iy - plan.y0), src.y0, src.y1, r0, r1, fy);
        if (fy == 0)
            r1 = r0;
        else if (fy == 256)
            r0 = r1;
        const uint32_t* upper = rows.Row(r0, r1);
        const uint32_t* lower = r1 == r0 ? upper : rows.Row(r1, r0);
        uint32_t* out = target.Row(iy);
        Uncovered(iy, plan.x0, plan.x1, [&](int a, int b) {
            const int skip = a - plan.x0;
            BlendRows(upper + skip, lower + skip, static_cast<uint32_t>(fy), tint, out + a, b - a, vectorized_);
        });
    }
}

}  // namespace software
