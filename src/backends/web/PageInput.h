#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/platform/PointerPacer.h"

namespace web {

/// What the page's pointer, keyboard and text events brought, handed to the engine's Input one
/// frame at a time: at most one press or release per frame (as in the window), so a tap that
/// starts and ends between two frames still shows as a press and then a release.
/// The page's JavaScript calls the exported styleduel_* functions from Poll; frame thread only.
class PageInput {
public:
    /// A pointer at reference pixels (1080 x 1920, origin top-left): `change` 1 pressed,
    /// -1 released, 0 moved.
    static void Pointer(float x, float y, int change);
    /// A key the game knows ("Enter", "Backspace", "Escape"); others are ignored.
    static void Key(const std::string& name);
    static void Text(const std::string& text);
    /// Feeds this frame's share into engine::Input (after Input::BeginFrame), taking in what the
    /// page queued since the last frame.
    static void Poll();
    /// Forgets everything queued.
    static void Reset();

private:
    static engine::Vector2 ToScreen(float x, float y);
    static inline engine::PointerPacer pointer_;
};

}  // namespace web
