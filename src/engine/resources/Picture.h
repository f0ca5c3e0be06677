#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A decoded picture, `width` x `height` pixels of which only a rectangle is stored: `rgba`
/// holds StoredWidth() x StoredHeight() pixels, four bytes (R, G, B, A) each, rows top down,
/// whose top-left pixel is (contentX, contentY) of the picture. Every pixel outside that
/// rectangle is fully transparent. A content width of -1 (the default) stores the whole picture.
struct Picture {
    std::string path;  ///< resource path it was loaded from, without extension ("Avatar/3")
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    int contentX = 0, contentY = 0;
    int contentWidth = -1, contentHeight = -1;

    /// The stored rectangle's size: the whole picture unless trimmed, 0 x 0 when nothing shows.
    int StoredWidth() const { return contentWidth < 0 ? width : contentWidth; }
    int StoredHeight() const { return contentHeight < 0 ? height : contentHeight; }
    bool Trimmed() const { return StoredWidth() != width || StoredHeight() != height; }
};

/// Drops the fully transparent margins of a wholly stored picture, keeping one transparent pixel
/// beside the content wherever the picture goes on, so that filtering at the content's edge
/// mixes in the same transparent neighbours as the whole picture. A picture with nothing
/// visible keeps no pixels. Leaves the picture whole when trimming would save less than
/// `minimumSaving` of its pixels (0..1).
void TrimTransparentMargins(Picture& picture, double minimumSaving = 0.05);

}  // namespace engine
