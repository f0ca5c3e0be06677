#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class Key { Enter, Backspace, Escape };

/// Pointer and keyboard state of the current frame, filled by the front end at the poll step.
/// Pointer positions are screen pixels with the origin at the bottom-left corner.
class Input {
public:
    static Vector2 mousePosition() { return position_; }
    /// Pressed during this frame / held now / released during this frame.
    static bool GetMouseButtonDown(int button = 0) { return button == 0 && pressed_; }
    static bool GetMouseButton(int button = 0) { return button == 0 && held_; }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && released_; }
    /// Text typed during this frame.
    static const std::string& inputString() { return text_; }
    static bool GetKeyDown(Key key);

    // Front-end side.
    /// Clears what only lasts one frame; call before feeding the frame's events.
    static void BeginFrame();
    static void FeedPointerMove(Vector2 screenPosition) { position_ = screenPosition; }
    static void FeedPointerButton(Vector2 screenPosition, bool down);
    static void FeedText(const std::string& text) { text_ += text; }
    static void FeedKey(Key key);
    static void Reset();

private:
    static inline Vector2 position_{};
    static inline bool pressed_ = false, held_ = false, released_ = false;
    static inline std::string text_;
    static inline unsigned keysDown_ = 0;
};

/// The drawable surface in pixels.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static void SetSize(int w, int h) { width_ = w, height_ = h; }
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int sleepTimeout() { return sleepTimeout_; }
    static void sleepTimeout(int value);

private:
    static inline int width_ = 1080, height_ = 1920;
    static inline int sleepTimeout_ = SystemSetting;
};

}  // namespace engine
