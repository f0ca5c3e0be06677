#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backends/software/PixelSpans.h"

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
    /// Per stored row, the columns of `pixels` that are not clear, and its longest run of
    /// opaque ones.
    std::vector<RowContent> rowContent, rowOpaque;
    /// A box [x0, x1) x [y0, y1) in picture pixels of opaque pixels only (the whole picture when
    /// it is opaque, the inside of a panel with round corners); empty when none was found.
    int opaqueX0 = 0, opaqueY0 = 0, opaqueX1 = 0, opaqueY1 = 0;
    bool opaque = true;  ///< every pixel of the picture has alpha 255
    uint64_t id = 0;     ///< unique among all textures ever made, for caches keyed by texture
};

/// Textures of pictures, made on first draw and kept while the picture lives: pictures read
/// from files are decoded here, pictures made by hand are premultiplied into a copy unless they
/// already are. Decoded pixels beyond a budget are dropped again, those drawn longest ago first,
/// and decoded anew when drawn again.
class TextureCache {
public:
    /// The texture of `picture`; null (with one warning) when its pixels do not decode or do not
    /// match its size. Valid until the next BeginFrame.
    const Texture* Get(const std::shared_ptr<const engine::Picture>& picture);
    /// Starts a frame: keeps what the last frame drew and drops older decoded pixels while all of
    /// them take more than the budget.
    void BeginFrame();
    /// Bytes of decoded pixels to keep at most, besides those of the last frame (default 48 MB).
    void SetDecodedBudget(size_t bytes) { budget_ = bytes; }
    size_t decodedBytes() const { return decodedBytes_; }
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const engine::Picture> source;
        std::unique_ptr<Texture> texture;  // null: the picture is malformed
        uint64_t lastFrame = 0;
        size_t decodedBytes = 0;  // pixels decoded here, which can be decoded again
    };
    void DropExpired();
    static void FindOpaqueBox(Texture& texture);
    void Forget(const Entry& entry) { decodedBytes_ -= entry.decodedBytes; }

    std::unordered_map<const engine::Picture*, Entry> entries_;
    size_t madeSincePrune_ = 0;
    uint64_t frame_ = 1;
    size_t decodedBytes_ = 0;
    size_t budget_ = 48u << 20;
};

}  // namespace software
