/*
 * Converts the changed parts of each frame from premultiplied to straight alpha and hands them to
 * the page as a list of boxes. Present clips the boxes to the frame, Convert fills the same places
 * in a full-frame buffer, and the page then gets that buffer with the boxes. Pixels outside the
 * boxes keep their values from earlier frames.
 */
#include "backends/web/PageCanvas.h"

#include <emscripten.h>

#include "backends/software/Framebuffer.h"

namespace web {
namespace {

// The JavaScript bodies below are not C++: the formatter leaves them as written.
// clang-format off
EM_JS(void, PutBoxes, (const uint8_t* rgba, int width, int height, const int* boxes, int count),
      { StyleDuelPage.putBoxes(rgba, width, height, HEAP32.subarray(boxes >> 2, (boxes >> 2) + 4 * count)); });
EM_JS(void, FocusTextInput, (int focused), { StyleDuelPage.focusTextInput(!!focused); });
// clang-format on

static_assert(sizeof(software::PixelBox) == 4 * sizeof(int), "the page reads boxes as four ints each");

}  // namespace

void PageCanvas::Present(const software::Framebuffer& frame, const std::vector<software::PixelBox>& changed) {
    if (changed.empty()) return;
    const software::PixelBox whole{0, 0, frame.width(), frame.height()};
    put_.clear();
    if (frame.width() != width_ || frame.height() != height_) {
        width_ = frame.width();
        height_ = frame.height();
        straight_.resize(static_cast<size_t>(width_) * height_ * 4);
        // The resized buffer holds no usable picture either, so the whole frame replaces the
        // caller's boxes.
        put_.push_back(whole);  // a new size starts from a blank canvas
    } else {
        for (const software::PixelBox& box : changed)
            if (software::PixelBox inside = software::Intersect(box, whole); !inside.empty()) put_.push_back(inside);
    }
    for (const software::PixelBox& box : put_) Convert(frame, box);
    if (!put_.empty())
        PutBoxes(straight_.data(), width_, height_, reinterpret_cast<const int*>(put_.data()),
                 static_cast<int>(put_.size()));
}

void PageCanvas::Convert(const software::Framebuffer& frame, const software::PixelBox& box) {
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    // Rows keep their full-frame position: with a width of 100, a box starting at x 10 writes row
    // 2 from byte 400 * 2 + 40 = 840.
    for (int y = box.y0; y < box.y1; ++y)
        frame.StraightSpan(y, box.x0, box.x1, straight_.data() + rowBytes * y + static_cast<size_t>(box.x0) * 4);
}

void PageCanvas::SetTextFocus(bool focused) {
    if (focused == textFocused_) return;
    textFocused_ = focused;
    FocusTextInput(focused ? 1 : 0);
}

}  // namespace web
