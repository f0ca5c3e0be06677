#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
struct Picture;
}

namespace software {

/// A picture as the rasterizer samples it: premultiplied pixels in the framebuffer's packing.
/// Only the picture's stored rectangle has pixels; everything outside it is clear.
struct Texture {
    int width = 0, height = 0;  ///< the picture's size
    /// Where `pixels` lie in the picture; `storedWidth` pixels per row.
    int storedX = 0, storedY = 0, storedWidth = 0, storedHeight = 0;
    /// The smallest rectangle [x0, x1) x [y0, y1) in picture pixels holding every pixel that is
    /// not clear; empty (x0 == x1) when nothing shows.
    int visibleX0 = 0, visibleY0 = 0, visibleX1 = 0, visibleY1 = 0;
    /// The stored pixels: the picture's own when it keeps them premultiplied, else `copy`.
    const uint32_t* pixels = nullptr;
    std::vector<uint32_t> copy;
    bool opaque = true;  ///< every pixel of the picture has alpha 255
    uint64_t id = 0;     ///< unique among all textures ever made, for caches keyed by texture

    bool Visible() const { return visibleX0 < visibleX1 && visibleY0 < visibleY1; }
};

/// Textures of pictures, made on first draw and kept while the picture lives: decoded pictures
/// are sampled where they lie, pictures made by hand through a premultiplied copy.
class TextureCache {
public:
    /// The texture of `picture`; null (with one warning) when its pixel data does not match its size.
    const Texture* Get(const std::shared_ptr<const engine::Picture>& picture);
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const engine::Picture> source;
        std::unique_ptr<Texture> texture;  // null: the picture is malformed
    };
    void DropExpired();

    std::unordered_map<const engine::Picture*, Entry> entries_;
    size_t madeSincePrune_ = 0;
};

}  // namespace software
