#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace software {

/// An RGBA8 image that the software renderer draws into: `width` x `height` pixels, rows top
/// down. Pixels are stored premultiplied by alpha (R, G, B, A bytes in memory order), which
/// keeps blending one formula; Pixel() and the PNG writer hand out straight alpha.
class Framebuffer {
public:
    Framebuffer() = default;
    Framebuffer(int width, int height) { Resize(width, height); }

    /// Changes the size; the contents are undefined afterwards (zero for new pixels).
    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    /// Premultiplied pixels, one uint32_t each (R in the lowest byte), `width` per row.
    uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(pixels_.data()); }

    /// Straight-alpha R, G, B, A of one pixel; (0,0,0,0) outside the image.
    std::array<uint8_t, 4> Pixel(int x, int y) const;
    /// Sets every pixel to a straight-alpha colour.
    void Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    /// Straight-alpha RGBA bytes of row `y` into `out` (4 * width bytes).
    void StraightRow(int y, uint8_t* out) const { StraightSpan(y, 0, width_, out); }
    /// Straight-alpha RGBA bytes of the pixels [x0, x1) of row `y` into `out` (4 * (x1 - x0) bytes).
    void StraightSpan(int y, int x0, int x1, uint8_t* out) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
};

/// Packs straight-alpha bytes into a premultiplied pixel.
uint32_t Premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

}  // namespace software
