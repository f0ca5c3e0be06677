#include "backends/web/PageInput.h"

#include <emscripten.h>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

namespace web {
namespace {

// The page queues its events between frames; they are handed over here, after
// Input::BeginFrame, so nothing that lasts one frame is cleared before the game sees it.
// The JavaScript bodies below are not C++: the formatter leaves them as written.
// clang-format off
EM_JS(void, DrainPageEvents, (), { StyleDuelPage.drainEvents(); });
// clang-format on

}  // namespace

engine::Vector2 PageInput::ToScreen(float x, float y) {
    // Input takes screen pixels from the bottom-left; the screen is the reference size.
    float sx = static_cast<float>(engine::Screen::width()) / 1080.0f;
    float sy = static_cast<float>(engine::Screen::height()) / 1920.0f;
    return {x * sx, (1920.0f - y) * sy};
}

void PageInput::Pointer(float x, float y, int change) { pointer_.Pointer(ToScreen(x, y), change); }

void PageInput::Key(const std::string& name) {
    if (name == "Enter")
        engine::Input::FeedKey(engine::Key::Enter);
    else if (name == "Backspace")
        engine::Input::FeedKey(engine::Key::Backspace);
    else if (name == "Escape")
        engine::Input::FeedKey(engine::Key::Escape);
}

void PageInput::Text(const std::string& text) { engine::Input::FeedText(text); }

void PageInput::Poll() {
    pointer_.BeginFrame();
    DrainPageEvents();
}

void PageInput::Reset() { pointer_.Clear(); }

}  // namespace web

extern "C" {
EMSCRIPTEN_KEEPALIVE void styleduel_pointer(float x, float y, int change) { web::PageInput::Pointer(x, y, change); }
EMSCRIPTEN_KEEPALIVE void styleduel_key(const char* name) { web::PageInput::Key(name); }
EMSCRIPTEN_KEEPALIVE void styleduel_text(const char* text) { web::PageInput::Text(text); }
// The tab hidden (another tab, the home screen, the phone locked) is the app going to the
// background; shown again, it comes back.
EMSCRIPTEN_KEEPALIVE void styleduel_hidden(int hidden) {
    engine::Application::NotifyFocus(!hidden);
    engine::Application::NotifyPause(hidden != 0);
}
}
