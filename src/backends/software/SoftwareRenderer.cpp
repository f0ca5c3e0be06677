#include "backends/software/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "backends/software/PixelMath.h"
#include "backends/software/PixelSpans.h"
#include "backends/software/TextLayout.h"
#include "engine/core/Log.h"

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

uint32_t PremultipliedColor(const engine::Color& c) {
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround((std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f) * 255));
    };
    return Premultiply(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Inline stand-ins for ceil and llround: these run per row and per picture, and the library
// calls showed in profiles.
inline int64_t Ceiling(double v) {
    auto i = static_cast<int64_t>(v);
    return i + (v > static_cast<double>(i));
}

inline int64_t Round(double v) { return static_cast<int64_t>(v < 0 ? v - 0.5 : v + 0.5); }

// The first pixel whose centre lies at or after `edge`.
int PixelEdge(double edge) {
    return static_cast<int>(Ceiling(std::clamp(edge - 0.5, -1.0e8, 1.0e8)));
}

bool Finite(const PixelRect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

double NormalizedDegrees(float degrees) {
    double d = std::fmod(static_cast<double>(degrees), 360.0);
    if (d < 0) d += 360;
    return d;
}

bool IsUpright(float degrees) {
    double d = NormalizedDegrees(degrees);
    return d < 1e-4 || d > 360 - 1e-4;
}

bool NearInteger(double v) { return std::fabs(v - std::round(v)) < 1e-4; }

/// Where `0 <= a + b * x < 1` holds: [lo, hi) in x, empty when lo >= hi.
void UnitInterval(double a, double b, double& lo, double& hi) {
    if (std::fabs(b) < 1e-12) {
        if (a >= 0 && a < 1) lo = -1e18, hi = 1e18;
        else lo = 1, hi = 0;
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

/// Visits the pixels of a turned rectangle inside `bounds`, one row span at a time: the row's
/// pixels run from `start`, where the local coordinates are u, v, with their steps per pixel;
/// those of them inside `window` are [x0, x1).
template <class Span>
void ForEachTurnedSpan(const DrawCommand& command, int bx0, int by0, int bx1, int by1, const LocalWindow& window,
                       Span&& span) {
    const PixelRect& d = command.dest;
    double radians = NormalizedDegrees(command.rotation) * std::numbers::pi / 180.0;
    double c = std::cos(radians), s = std::sin(radians);
    double pivotX = command.pivot.x * d.w, pivotY = command.pivot.y * d.h;
    double px = d.x + pivotX, py = d.y + pivotY;
    // Counter-clockwise on a y-down screen: local offset (ex, ey) lands at (ex c + ey s, -ex s + ey c).
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    for (double lx : {0.0, static_cast<double>(d.w)}) {
        for (double ly : {0.0, static_cast<double>(d.h)}) {
            double ex = lx - pivotX, ey = ly - pivotY;
            double sx = px + ex * c + ey * s, sy = py - ex * s + ey * c;
            minX = std::min(minX, sx), maxX = std::max(maxX, sx);
            minY = std::min(minY, sy), maxY = std::max(maxY, sy);
        }
    }
    int x0 = std::max(bx0, PixelEdge(minX)), x1 = std::min(bx1, PixelEdge(maxX));
    int y0 = std::max(by0, PixelEdge(minY)), y1 = std::min(by1, PixelEdge(maxY));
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
            if (wx0 >= wx1) continue;
        }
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

FixedLine TexelLine(double destStart, double destSize, double srcStart, double srcSize, bool flip, int first, double shift) {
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

}  // namespace

void SoftwareRenderer::Render(const engine::DrawList& list, Framebuffer& target) {
    target.Resize(list.width, list.height);
    // What the last frame drew stays resampled; the rest goes.
    ++frame_;
    textures_.BeginFrame();
    std::erase_if(resampled_, [&](const auto& item) {
        bool stale = item.second.lastFrame + 1 < frame_;
        if (stale) cacheBytes_ -= item.second.size * sizeof(uint32_t);
        return stale;
    });
    std::erase_if(turned_, [&](const auto& item) {
        bool stale = item.second.lastFrame + 1 < frame_;
        if (stale) cacheBytes_ -= item.second.pixels.size() * sizeof(uint32_t);
        return stale;
    });
    std::erase_if(turnedSeen_, [&](const auto& item) { return item.second + 1 < frame_; });
    std::erase_if(resampledSeen_, [&](const auto& item) { return item.second + 1 < frame_; });
    // A full-screen opaque background hides the clear colour; skipping the clear saves a pass.
    if (list.commands.empty() || !CoversOpaquely(list.commands.front(), target)) {
        uint32_t clear = PremultipliedColor(list.clearColor);
        std::fill(target.Row(0), target.Row(0) + static_cast<size_t>(target.width()) * target.height(), clear);
    }
    for (const DrawCommand& command : list.commands) Draw(command, target);
}

size_t SoftwareRenderer::TurnedHash::operator()(const TurnedKey& k) const {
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

size_t SoftwareRenderer::ResampledHash::operator()(const ResampledKey& k) const {
    uint64_t h = k.texture * 0x9E3779B97F4A7C15ull;
    for (int64_t v : {k.start, k.step, static_cast<int64_t>(k.count), static_cast<int64_t>(k.x0), static_cast<int64_t>(k.x1),
                      static_cast<int64_t>(k.y0), static_cast<int64_t>(k.y1)})
        h = (h ^ static_cast<uint64_t>(v)) * 0x100000001B3ull;
    return static_cast<size_t>(h);
}

SoftwareRenderer::Resampled* SoftwareRenderer::ResampledFor(const ResampledKey& key) {
    auto found = resampled_.find(key);
    if (found == resampled_.end()) {
        // Worth keeping only for a second draw the same way, in this frame (a row of equal
        // buttons) or the last (a picture standing still); a picture drawn once as it moves
        // would make a new copy every frame.
        auto [seen, first] = resampledSeen_.try_emplace(key, frame_);
        bool again = !first && seen->second + 1 >= frame_;
        seen->second = frame_;
        if (!again) return nullptr;
        size_t rows = static_cast<size_t>(key.y1 - key.y0);
        size_t bytes = rows * key.count * sizeof(uint32_t);
        if (cacheBytes_ + bytes > kCacheBudgetBytes) return nullptr;
        found = resampled_.emplace(key, Resampled{}).first;
        found->second.size = rows * key.count;
        found->second.pixels.reset(new uint32_t[found->second.size]);
        found->second.done.assign(rows, 0);
        cacheBytes_ += bytes;
    }
    found->second.lastFrame = frame_;
    return &found->second;
}

bool SoftwareRenderer::CoversOpaquely(const DrawCommand& command, const Framebuffer& target) {
    const PixelRect& d = command.dest;
    if (command.clipped || !Finite(d) || !IsUpright(command.rotation)) return false;
    if (PixelEdge(d.x) > 0 || PixelEdge(d.y) > 0 || PixelEdge(static_cast<double>(d.x) + d.w) < target.width() ||
        PixelEdge(static_cast<double>(d.y) + d.h) < target.height())
        return false;
    if (command.kind == DrawCommand::Kind::Rect) return (PremultipliedColor(command.color) >> 24) == 255;
    if (command.kind != DrawCommand::Kind::Picture || !(command.color.a >= 1)) return false;
    const Texture* texture = textures_.Get(command.picture);
    PictureSource src;
    return texture && texture->opaque && ResolveSource(command, *texture, src);
}

void SoftwareRenderer::Draw(const DrawCommand& command, Framebuffer& target) {
    Bounds bounds{0, 0, target.width(), target.height()};
    if (command.clipped) {
        if (!Finite(command.clip)) return;
        const PixelRect& c = command.clip;
        bounds.x0 = std::max(bounds.x0, PixelEdge(c.x));
        bounds.y0 = std::max(bounds.y0, PixelEdge(c.y));
        bounds.x1 = std::min(bounds.x1, PixelEdge(static_cast<double>(c.x) + c.w));
        bounds.y1 = std::min(bounds.y1, PixelEdge(static_cast<double>(c.y) + c.h));
    }
    if (bounds.x0 >= bounds.x1 || bounds.y0 >= bounds.y1) return;
    if (!Finite(command.dest) || !std::isfinite(command.rotation)) return;
    switch (command.kind) {
        case DrawCommand::Kind::Rect: DrawRect(command, bounds, target); break;
        case DrawCommand::Kind::Picture: DrawPicture(command, bounds, target); break;
        case DrawCommand::Kind::Text: DrawText(command, bounds, target); break;
    }
}

void SoftwareRenderer::DrawRect(const DrawCommand& command, const Bounds& bounds, Framebuffer& target) {
    const PixelRect& d = command.dest;
    if (d.w <= 0 || d.h <= 0) return;
    uint32_t color = PremultipliedColor(command.color);
    if ((color >> 24) == 0) return;
    bool opaque = (color >> 24) == 255;
    if (!IsUpright(command.rotation)) {
        ForEachTurnedSpan(command, bounds.x0, bounds.y0, bounds.x1, bounds.y1, LocalWindow{},
                          [&](int iy, int, int sx0, int sx1, double, double, double, double) {
                              uint32_t* row = target.Row(iy);
                              if (opaque) std::fill(row + sx0, row + sx1, color);
                              else for (int ix = sx0; ix < sx1; ++ix) row[ix] = Over(row[ix], color);
                          });
        return;
    }
    int x0 = std::max(bounds.x0, PixelEdge(d.x)), x1 = std::min(bounds.x1, PixelEdge(static_cast<double>(d.x) + d.w));
    int y0 = std::max(bounds.y0, PixelEdge(d.y)), y1 = std::min(bounds.y1, PixelEdge(static_cast<double>(d.y) + d.h));
    for (int iy = y0; iy < y1; ++iy) {
        uint32_t* row = target.Row(iy);
        if (opaque) std::fill(row + x0, row + x1, color);
        else for (int ix = x0; ix < x1; ++ix) row[ix] = Over(row[ix], color);
    }
}

void SoftwareRenderer::SampleTurned(const DrawCommand& command, const Bounds& bounds, const Texture& texture,
                                    const PictureSource& src, const Tint& tint, const TurnedRow& row) {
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
    ForEachTurnedSpan(command, bounds.x0, bounds.y0, bounds.x1, bounds.y1, VisibleWindow(axes, src),
                      [&](int iy, int start, int sx0, int sx1, double u, double v, double du, double dv) {
                          constexpr double kOne = 65536.0;
                          const int64_t dtx = Round(du * axes.bx * kOne), dty = Round(dv * axes.by * kOne);
                          const int64_t skipped = sx0 - start;
                          span.tx = static_cast<int32_t>(Round((axes.ax + u * axes.bx - half) * kOne) - shiftX + skipped * dtx);
                          span.ty = static_cast<int32_t>(Round((axes.ay + v * axes.by - half) * kOne) - shiftY + skipped * dty);
                          span.dtx = static_cast<int32_t>(dtx);
                          span.dty = static_cast<int32_t>(dty);
                          span.count = sx1 - sx0;
                          uint32_t* out = row(iy, sx0, sx1);
                          if (bilinear) BlendTurnedBilinear(span, tint, out, vectorized_);
                          else BlendTurnedNearest(span, tint, out);
                      });
}

void SoftwareRenderer::DrawTurnedPicture(const DrawCommand& command, const Bounds& bounds, const Texture& texture,
                                         const PictureSource& src, const Tint& tint, Framebuffer& target) {
    const PixelRect& d = command.dest;
    TurnedKey key{texture.id,  d.x,      d.y,       d.w,       d.h,       command.rotation, command.pivot.x,
                  command.pivot.y, command.source.x, command.source.y, command.source.w, command.source.h,
                  bounds.x0,   bounds.y0, bounds.x1, bounds.y1, command.flipX, command.flipY, sampling_ == Sampling::Bilinear};
    auto cached = turned_.find(key);
    if (cached == turned_.end()) {
        // Only a picture that stays put is worth keeping: one drawn the same way last frame.
        auto seen = turnedSeen_.find(key);
        bool again = seen != turnedSeen_.end() && seen->second + 1 == frame_;
        turnedSeen_[key] = frame_;
        if (!again) {
            SampleTurned(command, bounds, texture, src, tint,
                         [&](int iy, int x0, int) { return target.Row(iy) + x0; });
            return;
        }
        TurnedImage image;
        int top = bounds.y1, bottom = bounds.y0, left = bounds.x1, right = bounds.x0;
        ForEachTurnedSpan(command, bounds.x0, bounds.y0, bounds.x1, bounds.y1, VisibleWindow(AxesOf(command, src), src),
                          [&](int iy, int, int sx0, int sx1, double, double, double, double) {
                              top = std::min(top, iy), bottom = std::max(bottom, iy + 1);
                              left = std::min(left, sx0), right = std::max(right, sx1);
                          });
        if (top >= bottom || left >= right) return;
        image.x0 = left, image.y0 = top, image.width = right - left;
        size_t bytes = static_cast<size_t>(right - left) * (bottom - top) * sizeof(uint32_t);
        if (cacheBytes_ + bytes > kCacheBudgetBytes) {
            SampleTurned(command, bounds, texture, src, tint, [&](int iy, int x0, int) { return target.Row(iy) + x0; });
            return;
        }
        image.pixels.assign(static_cast<size_t>(right - left) * (bottom - top), 0);
        image.spans.assign(static_cast<size_t>(bottom - top), {0, 0});
        // Sampled untinted over nothing, which keeps each sample as it is; the tint is applied
        // when the image is blended, so the pixels match drawing straight to the target.
        SampleTurned(command, bounds, texture, src, Tint{}, [&](int iy, int x0, int x1) {
            image.spans[iy - image.y0] = {x0, x1};
            return image.pixels.data() + static_cast<size_t>(iy - image.y0) * image.width + (x0 - image.x0);
        });
        cacheBytes_ += bytes;
        cached = turned_.emplace(key, std::move(image)).first;
    }
    TurnedImage& image = cached->second;
    image.lastFrame = frame_;
    for (size_t r = 0; r < image.spans.size(); ++r) {
        auto [x0, x1] = image.spans[r];
        if (x0 >= x1) continue;
        int iy = image.y0 + static_cast<int>(r);
        const uint32_t* in = image.pixels.data() + r * image.width + (x0 - image.x0);
        BlendRows(in, in, 0, tint, target.Row(iy) + x0, x1 - x0, vectorized_);
    }
}

void SoftwareRenderer::DrawPicture(const DrawCommand& command, const Bounds& bounds, Framebuffer& target) {
    const PixelRect& d = command.dest;
    if (d.w <= 0 || d.h <= 0) return;
    const Texture* texture = textures_.Get(command.picture);
    if (!texture) return;
    PictureSource src;
    if (!ResolveSource(command, *texture, src)) return;
    Tint tint = MakeTint(command.color);
    if (tint.a == 0) return;
    bool bilinear = sampling_ == Sampling::Bilinear;

    if (!IsUpright(command.rotation)) {
        DrawTurnedPicture(command, bounds, *texture, src, tint, target);
        return;
    }

    int x0 = std::max(bounds.x0, PixelEdge(d.x)), x1 = std::min(bounds.x1, PixelEdge(static_cast<double>(d.x) + d.w));
    int y0 = std::max(bounds.y0, PixelEdge(d.y)), y1 = std::min(bounds.y1, PixelEdge(static_cast<double>(d.y) + d.h));
    if (x0 >= x1 || y0 >= y1) return;
    // Drawn at its own size on whole pixels, every pixel centre hits a texel centre: bilinear
    // would give the same result, slower.
    bool exact = std::fabs(src.w - d.w) < 1e-4 && std::fabs(src.h - d.h) < 1e-4 && NearInteger(d.x - src.x) &&
                 NearInteger(d.y - src.y);
    if (exact) bilinear = false;
    // Nearest sampling reads the texel under the centre; bilinear sits half a texel back.
    double shift = bilinear ? 0.5 : 0.0;
    FixedLine across = TexelLine(d.x, d.w, src.x, src.w, command.flipX, x0, shift);
    FixedLine down = TexelLine(d.y, d.h, src.y, src.h, command.flipY, y0, shift);
    // Worked out in picture pixels, then moved to the stored ones by whole texels, so a trimmed
    // picture samples exactly what the whole one would.
    across.start -= static_cast<int64_t>(src.storedX) << 16;
    down.start -= static_cast<int64_t>(src.storedY) << 16;
    auto nearest = [](int64_t fixed, int lo, int hi) {
        return static_cast<int>(std::clamp<int64_t>(fixed >> 16, lo, hi - 1));
    };
    const bool copyRows = exact && !command.flipX;
    if (copyRows) across = {across.start & ~int64_t{0xFFFF}, 65536};
    // Pixels whose samples read only clear texels add nothing; the outermost of them are skipped.
    auto reaches = [bilinear](int64_t fixed, int lo, int hi, int visibleLo, int visibleHi) {
        auto visible = [&](int texel) { return texel >= visibleLo && texel < visibleHi; };
        if (!bilinear) return visible(static_cast<int>(std::clamp<int64_t>(fixed >> 16, lo, hi - 1)));
        int c0, c1, weight;
        Taps(fixed, lo, hi, c0, c1, weight);
        return (weight < 256 && visible(c0)) || (weight > 0 && visible(c1));
    };
    auto narrow = [&](FixedLine& line, int& first, int& last, int lo, int hi, int visibleLo, int visibleHi) {
        int count = last - first, skip = 0;
        while (skip < count && !reaches(line.At(skip), lo, hi, visibleLo, visibleHi)) ++skip;
        while (count > skip && !reaches(line.At(count - 1), lo, hi, visibleLo, visibleHi)) --count;
        line.start += line.step * skip;
        last = first + count;
        first += skip;
        return first < last;
    };
    if (!narrow(across, x0, x1, src.x0, src.x1, src.visibleX0, src.visibleX1) ||
        !narrow(down, y0, y1, src.y0, src.y1, src.visibleY0, src.visibleY1))
        return;
    const int n = x1 - x0;
    const uint32_t* pixels = texture->pixels;
    const size_t stride = static_cast<size_t>(texture->storedWidth);
    if (copyRows) {
        const int column = nearest(across.At(0), src.x0, src.x1);
        for (int iy = y0; iy < y1; ++iy) {
            const uint32_t* in = pixels + nearest(down.At(iy - y0), src.y0, src.y1) * stride + column;
            uint32_t* out = target.Row(iy) + x0;
            if (tint.identity && texture->opaque) std::copy(in, in + n, out);
            else BlendRows(in, in, 0, tint, out, n, vectorized_);
        }
        return;
    }

    columns0_.resize(n);
    if (!bilinear) {
        for (int i = 0; i < n; ++i) columns0_[i] = nearest(across.At(i), src.x0, src.x1);
        for (int iy = y0; iy < y1; ++iy) {
            const uint32_t* row = pixels + nearest(down.At(iy - y0), src.y0, src.y1) * stride;
            uint32_t* out = target.Row(iy) + x0;
            for (int i = 0; i < n; ++i) {
                uint32_t p = row[columns0_[i]];
                if (p == 0) continue;
                if (!tint.identity) p = Apply(p, tint);
                Put(out[i], p);
            }
        }
        return;
    }

    // Separable: each texture row is resampled across once into a slot, and every output row
    // mixes two resampled rows.
    // Texel columns that map one to one let the texture rows serve as they are.
    const int64_t firstColumn = across.start >> 16;
    const bool straightAcross = across.step == 65536 && (across.start & 0xFFFF) == 0 && firstColumn >= src.x0 &&
                                firstColumn + n <= src.x1;
    ColumnTaps taps;
    bool tapsReady = false;
    auto prepareTaps = [&] {
        tapsReady = true;
        columns1_.resize(n);
        columnWeights_.resize(n);
        for (int i = 0; i < n; ++i) Taps(across.At(i), src.x0, src.x1, columns0_[i], columns1_[i], columnWeights_[i]);
        taps.cols0 = columns0_.data();
        taps.cols1 = columns1_.data();
        taps.weights = columnWeights_.data();
        taps.count = n;
        if (vectorized_ && src.x1 - src.x0 >= 2) {
            laneWeights_.resize(static_cast<size_t>(n) * 8);
            for (int i = 0; i < n; ++i)
                for (int l = 0; l < 4; ++l) {
                    laneWeights_[8 * i + l] = static_cast<uint16_t>(256 - columnWeights_[i]);
                    laneWeights_[8 * i + 4 + l] = static_cast<uint16_t>(columnWeights_[i]);
                }
            taps.laneWeights = laneWeights_.data();
        }
    };
    auto resampleInto = [&](int r, uint32_t* out) {
        if (!tapsReady) prepareTaps();
        ResampleRow(pixels + r * stride, taps, out, vectorized_);
    };
    Resampled* cache = straightAcross ? nullptr
                                      : ResampledFor({texture->id, across.start, across.step, n, src.x0, src.x1, src.y0, src.y1});
    if (!cache)
        for (auto& slot : slots_) slot.resize(n);
    int slotRow[2] = {-1, -1};
    auto resampled = [&](int r, int keep) -> const uint32_t* {
        if (straightAcross) return pixels + r * stride + firstColumn;
        if (cache) {
            size_t index = static_cast<size_t>(r - src.y0);
            uint32_t* row = cache->pixels.get() + index * n;
            if (!cache->done[index]) {
                resampleInto(r, row);
                cache->done[index] = 1;
            }
            return row;
        }
        if (slotRow[0] == r) return slots_[0].data();
        if (slotRow[1] == r) return slots_[1].data();
        int s = slotRow[0] == keep ? 1 : 0;
        resampleInto(r, slots_[s].data());
        slotRow[s] = r;
        return slots_[s].data();
    };
    for (int iy = y0; iy < y1; ++iy) {
        int r0, r1, fy;
        Taps(down.At(iy - y0), src.y0, src.y1, r0, r1, fy);
        if (fy == 0) r1 = r0;
        else if (fy == 256) r0 = r1;
        const uint32_t* upper = resampled(r0, r1);
        const uint32_t* lower = r1 == r0 ? upper : resampled(r1, r0);
        BlendRows(upper, lower, static_cast<uint32_t>(fy), tint, target.Row(iy) + x0, n, vectorized_);
    }
}

void SoftwareRenderer::DrawText(const DrawCommand& command, const Bounds& bounds, Framebuffer& target) {
    if (command.text.empty() || !(command.fontSize > 0) || !std::isfinite(command.fontSize)) return;
    uint32_t color = PremultipliedColor(command.color);
    if ((color >> 24) == 0) return;
    if (!IsUpright(command.rotation) && !warnedTextRotation_) {
        warnedTextRotation_ = true;
        engine::Log::Warning("the software renderer draws turned text upright");
    }
    FontFace* face = fonts_.Face(command.font, command.fontSize);
    if (!face) return;
    std::u32string text = DecodeUtf8(command.text);
    auto advance = [face](char32_t previous, char32_t current) {
        return face->Kerning(previous, current) + face->GlyphFor(current).advance;
    };
    const PixelRect& d = command.dest;
    std::vector<TextLine> lines = BreakLines(text, d.w, command.wrap, advance);

    using engine::TextAlign;
    int column = 0, row = 0;  // 0 left/upper, 1 centre/middle, 2 right/lower
    switch (command.align) {
        case TextAlign::UpperLeft: break;
        case TextAlign::UpperCenter: column = 1; break;
        case TextAlign::UpperRight: column = 2; break;
        case TextAlign::MiddleLeft: row = 1; break;
        case TextAlign::MiddleCenter: column = 1, row = 1; break;
        case TextAlign::MiddleRight: column = 2, row = 1; break;
        case TextAlign::LowerLeft: row = 2; break;
        case TextAlign::LowerCenter: column = 1, row = 2; break;
        case TextAlign::LowerRight: column = 2, row = 2; break;
    }
    float lineHeight = face->lineHeight();
    // The block is as tall as its lines, the last one without the gap below it.
    float blockHeight = (lines.size() - 1) * lineHeight + face->ascent() + face->descent();
    float top = d.y + (d.h - blockHeight) * 0.5f * row;

    for (size_t li = 0; li < lines.size(); ++li) {
        const TextLine& line = lines[li];
        float penX = d.x + (d.w - line.width) * 0.5f * column;
        int baseline = static_cast<int>(std::lround(top + li * lineHeight + face->ascent()));
        if (baseline - static_cast<int>(lineHeight) * 2 >= bounds.y1) break;
        char32_t previous = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            char32_t cp = text[i];
            if (cp == U'\r') continue;
            penX += face->Kerning(previous, cp);
            const Glyph& glyph = face->GlyphFor(cp);
            previous = cp;
            int gx = static_cast<int>(std::lround(penX)) + glyph.left;
            int gy = baseline + glyph.top;
            penX += glyph.advance;
            int cx0 = std::max(bounds.x0, gx), cx1 = std::min(bounds.x1, gx + glyph.width);
            int cy0 = std::max(bounds.y0, gy), cy1 = std::min(bounds.y1, gy + glyph.height);
            if (cx0 >= cx1) continue;
            for (int y = cy0; y < cy1; ++y) {
                const uint8_t* coverage = glyph.coverage.data() + static_cast<size_t>(y - gy) * glyph.width + (cx0 - gx);
                BlendCoverage(coverage, color, target.Row(y) + cx0, cx1 - cx0, vectorized_);
            }
        }
    }
}

}  // namespace software
