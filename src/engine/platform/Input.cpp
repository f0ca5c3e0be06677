/*
 * Holds one frame's input: the feeds fill it in, and BeginFrame drops edges, text and keys but
 * keeps the held button and position.
 */
#include "engine/platform/Input.h"

#include "engine/platform/Application.h"

namespace engine {

bool Input::GetKeyDown(Key key) { return keysDown_ & (1u << static_cast<unsigned>(key)); }

void Input::BeginFrame() {
    pressed_ = released_ = false;
    text_.clear();
    keysDown_ = 0;
}

void Input::FeedPointerButton(Vector2 screenPosition, bool down) {
    position_ = screenPosition;
    // Edges come from comparing with held_, so a second press without a release between them gives
    // no new edge.
    if (down && !held_) pressed_ = true;
    if (!down && held_) released_ = true;
    held_ = down;
}

void Input::FeedKey(Key key) { keysDown_ |= 1u << static_cast<unsigned>(key); }

void Input::Reset() {
    BeginFrame();
    held_ = false;
    position_ = {};
}

void Screen::sleepTimeout(int value) {
    sleepTimeout_ = value;
    Application::Platform().KeepAwake(value == NeverSleep);
}

}  // namespace engine
