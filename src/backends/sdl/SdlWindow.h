#pragma once

#include <deque>
#include <string>
#include <vector>

#include "backends/sdl/Letterbox.h"
#include "engine/core/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace software {
class Framebuffer;
}

namespace sdl {

/// The desktop window: a resizable portrait window whose 9:16 area (letterboxed, in drawable
/// pixels) shows the frame. Turns mouse, touch and keyboard into Input, and window focus and
/// minimising into Application notifications. One per process; frame thread only.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Whether a display looks reachable: DISPLAY or WAYLAND_DISPLAY is set, or SDL_VIDEODRIVER
    /// names a driver explicitly.
    static bool DisplayAvailable();

    /// Opens a `width` x `height` window (screen pixels) with SDL's software renderer, or the one
    /// SDL_RENDER_DRIVER names when that is set and works. False, with `error`, when there is no video.
    bool Open(int width, int height, const std::string& title, std::string& error);

    /// Feeds this frame's events: call at the poll step, after Input::BeginFrame. One pointer
    /// press or release reaches each frame; later ones wait for the next frames, so a quick
    /// click is still a press in one frame and a release in another.
    void PollEvents();
    /// The window was closed (or the system asked to quit).
    bool closeRequested() const { return closeRequested_; }
    bool minimized() const { return minimized_; }
    /// The portrait area in drawable pixels; its size is the engine's screen size.
    const Letterbox& area() const { return area_; }
    /// Whether presenting waits for the display's refresh.
    bool vsync() const { return vsync_; }
    const std::string& rendererName() const { return rendererName_; }

    /// Shows `image` (the area's size; anything else is scaled) in the area, black bars around.
    void Present(const software::Framebuffer& image);
    /// What the window shows now, as RGBA rows top down at the drawable size (for checks and
    /// bug reports); false when the renderer cannot read back.
    bool ReadBack(std::vector<uint8_t>& rgba, int& width, int& height) const;

private:
    struct PointerChange {
        engine::Vector2 position;
        bool down;
    };
    void Handle(const SDL_Event& event);
    void UpdateArea();
    void Pointer(float drawableX, float drawableY, int change);  // change: -1 up, 0 move, 1 down
    engine::Vector2 FromWindow(float x, float y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    bool video_ = false;
    bool vsync_ = false;
    std::string rendererName_;
    Letterbox area_;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    bool closeRequested_ = false;
    bool minimized_ = false;
    bool buttonFedThisFrame_ = false;
    std::deque<PointerChange> pending_;
    long long finger_ = -1;
};

}  // namespace sdl
