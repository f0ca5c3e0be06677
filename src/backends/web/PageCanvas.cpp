#include "backends/web/PageCanvas.h"

#include <emscripten.h>

#include "backends/software/Framebuffer.h"

namespace web {
namespace {

// The JavaScript bodies below are not C++: the formatter leaves them as written.
// clang-format off
EM_JS(void, PutFrame, (const uint8_t* rgba, int width, int height),
      { StyleDuelPage.putFrame(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height); });
EM_JS(void, FocusTextInput, (int focused), { StyleDuelPage.focusTextInput(!!focused); });
// clang-format on

}  // namespace

void PageCanvas::Present(const software::Framebuffer& frame) {
    size_t rowBytes = static_cast<size_t>(frame.width()) * 4;
    straight_.resize(rowBytes * static_cast<size_t>(frame.height()));
    for (int y = 0; y < frame.height(); ++y) frame.StraightRow(y, straight_.data() + rowBytes * y);
    PutFrame(straight_.data(), frame.width(), frame.height());
}

void PageCanvas::SetTextFocus(bool focused) {
    if (focused == textFocused_) return;
    textFocused_ = focused;
    FocusTextInput(focused ? 1 : 0);
}

}  // namespace web
