/*
 * Wraps a cairo surface and its context as a drawing target that can be exported, measured or
 * composited onto another canvas. Drawing through the context leaves premultiplied pixels; rgba()
 * converts them to straight alpha, and savePng() hands that result to the PNG writer. Both pixel
 * scans flush the surface first, so pending drawing reaches memory before it is read.
 */
#include "Canvas.h"

#include "PngWriter.h"

#include <algorithm>

namespace art {

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

std::vector<std::uint8_t> Canvas::rgba() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        // Rows advance by cairo's stride, which may exceed width * 4, while the output is tightly
        // packed. Reading whole 32-bit words keeps the shifts independent of byte order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        std::uint8_t* dst = out.data() + static_cast<std::size_t>(y) * width_ * 4;
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (a == 0) {
                r = g = b = 0;
            } else if (a < 255) {
                // Undoes premultiplication, adding a / 2 to round to nearest: alpha 128 with
                // stored red 64 gives (16320 + 64) / 128 = 128. The clamp stops a channel larger
                // than its alpha from wrapping in the byte cast.
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            dst[x * 4 + 0] = static_cast<std::uint8_t>(r);
            dst[x * 4 + 1] = static_cast<std::uint8_t>(g);
            dst[x * 4 + 2] = static_cast<std::uint8_t>(b);
            dst[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

bool Canvas::savePng(const std::string& path) const { return writePng(path, width_, height_, rgba()); }

Box Canvas::opaqueBounds(int threshold) const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // The bounds start inside out, so the first matching pixel sets all four edges; maxX left at
    // -1 means none matched.
    int minX = width_, minY = height_, maxX = -1, maxY = -1;
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            if (static_cast<int>(row[x] >> 24) > threshold) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return Box{};
    }
    return Box{double(minX), double(minY), double(maxX + 1), double(maxY + 1)};
}

void Canvas::drawCanvas(const Canvas& src, Box from, Box to, double opacity) {
    if (from.empty() || to.empty()) {
        return;
    }
    cairo_save(cr_);
    cairo_translate(cr_, to.x0, to.y0);
    cairo_scale(cr_, to.width() / from.width(), to.height() / from.height());
    // The scale above makes one unit a source pixel, so shifting by -from puts that box's corner
    // at the origin, where the clip rectangle starts.
    cairo_set_source_surface(cr_, src.surface(), -from.x0, -from.y0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_BEST);
    cairo_rectangle(cr_, from.x0 - from.x0, 0, from.width(), from.height());
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, opacity);
    cairo_restore(cr_);
}

}  // namespace art
