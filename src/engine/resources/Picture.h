#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A picture, `width` x `height` pixels of which only a rectangle is stored, rows top down, with
/// its top-left pixel at (contentX, contentY) of the picture; every pixel outside that
/// rectangle is fully transparent. A content width of -1 (the default) stores the whole picture.
/// The stored pixels are straight R, G, B, A bytes in `rgba` (pictures made by hand), or
/// premultiplied by alpha in `premultiplied`, one word per pixel with R in the lowest byte (the
/// form the renderer samples, so it needs no copy of its own). A picture read from a file has
/// neither: it keeps the file in `encoded`, and whoever draws it decodes it (Resources::Decode).
struct Picture {
    std::string path;  ///< resource path it was loaded from, without extension ("Avatar/3")
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::vector<uint32_t> premultiplied;
    std::vector<uint8_t> encoded;
    int contentX = 0, contentY = 0;
    int contentWidth = -1, contentHeight = -1;

    /// The stored rectangle's size: the whole picture unless trimmed, 0 x 0 when nothing shows.
    int StoredWidth() const { return contentWidth < 0 ? width : contentWidth; }
    int StoredHeight() const { return contentHeight < 0 ? height : contentHeight; }
    bool Trimmed() const { return StoredWidth() != width || StoredHeight() != height; }
};

/// A decoded picture from `width` x `height` straight RGBA bytes: premultiplied, with its clear
/// margins trimmed as TrimTransparentMargins does.
Picture MakeDecodedPicture(std::string path, int width, int height, const uint8_t* rgba, double minimumSaving = 0.05);

/// Drops the fully transparent margins of a wholly stored straight picture, keeping one transparent pixel
/// beside the content wherever the picture goes on, so that filtering at the content's edge
/// mixes in the same transparent neighbours as the whole picture. A picture with nothing
/// visible keeps no pixels. Leaves the picture whole when trimming would save less than
/// `minimumSaving` of its pixels (0..1).
void TrimTransparentMargins(Picture& picture, double minimumSaving = 0.05);

}  // namespace engine
