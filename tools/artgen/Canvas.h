#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace art {

/// An axis-aligned box in canvas pixels (x0, y0 inclusive; x1, y1 exclusive).
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

/// A transparent ARGB drawing surface with a cairo context. Owns both; not copyable.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// The drawing context; valid for the canvas' lifetime.
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    /// The pixels as straight-alpha RGBA rows, top row first.
    std::vector<std::uint8_t> rgba() const;
    /// Writes the canvas as a PNG; false on an I/O error.
    bool savePng(const std::string& path) const;
    /// The bounds of the pixels whose alpha exceeds `threshold` (0..255); empty when none.
    Box opaqueBounds(int threshold = 8) const;
    /// Draws `src`'s box `from` scaled into this canvas' box `to`, with alpha `opacity`.
    void drawCanvas(const Canvas& src, Box from, Box to, double opacity = 1.0);

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

}  // namespace art
