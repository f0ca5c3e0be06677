#pragma once

#include <cstdint>
#include <vector>

namespace software {
class Framebuffer;
}

namespace web {

/// The page's portrait canvas: shows finished frames (the page letterboxes it to 9:16 with CSS,
/// so the canvas keeps the frame's own size whatever the phone's pixel ratio), and raises the
/// phone's on-screen keyboard while a text field has the focus.
class PageCanvas {
public:
    /// Shows `frame` (premultiplied, as the software renderer draws it).
    void Present(const software::Framebuffer& frame);
    /// Focuses the page's hidden text input while `focused`, so phones show their keyboard.
    void SetTextFocus(bool focused);

private:
    std::vector<uint8_t> straight_;
    bool textFocused_ = false;
};

}  // namespace web
