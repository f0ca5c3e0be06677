#pragma once

#include <cstdint>
#include <vector>

#include "backends/software/DamageRegion.h"

namespace software {
class Framebuffer;
}

namespace web {

/// The page's portrait canvas: shows finished frames (the page letterboxes it to 9:16 with CSS,
/// so the canvas keeps the frame's own size whatever the phone's pixel ratio), and raises the
/// phone's on-screen keyboard while a text field has the focus.
class PageCanvas {
public:
    /// Shows `frame` (premultiplied, as the software renderer draws it), of which only the
    /// `changed` boxes differ from the frame shown before; nothing changed puts nothing.
    void Present(const software::Framebuffer& frame, const std::vector<software::PixelBox>& changed);
    /// Focuses the page's hidden text input while `focused`, so phones show their keyboard.
    void SetTextFocus(bool focused);

private:
    void Convert(const software::Framebuffer& frame, const software::PixelBox& box);

    // The frame shown, in straight alpha: the page's canvas image reads it in place.
    std::vector<uint8_t> straight_;
    int width_ = 0, height_ = 0;
    std::vector<software::PixelBox> put_;
    bool textFocused_ = false;
};

}  // namespace web
