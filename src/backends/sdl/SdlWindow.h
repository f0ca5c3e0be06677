#pragma once

#include <string>
#include <thread>
#include <vector>

#include "backends/sdl/Letterbox.h"
#include "engine/core/Math.h"
#include "engine/platform/PointerPacer.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace software {
class Framebuffer;
struct PixelBox;
}  // namespace software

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

    /// Starts SDL video on a thread of its own, so that it comes up while the game boots; Open
    /// waits for it. At most once, before Open; SDL is not to be called meanwhile (the audio
    /// is opened before, the platform's requests held until the window is open).
    void StartVideo();
    /// Opens a `width` x `height` window (screen pixels) that shows frames by writing into the
    /// window's own surface, or through the SDL renderer SDL_RENDER_DRIVER names when that is
    /// set and works. False, with `error`, when there is no video.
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
    /// The same, for an image of which only the boxes `changed` differ from the one shown last:
    /// only those are copied and shown, none when `changed` is empty (unless the window lost
    /// its picture: resized, uncovered, restored, or the image changed size).
    void Present(const software::Framebuffer& image, const std::vector<software::PixelBox>& changed);
    /// Sleeps about `seconds` (frame pacing).
    void Wait(double seconds);
    /// What the window shows now, as RGBA rows top down at the drawable size (for checks and
    /// bug reports); false when the renderer cannot read back.
    bool ReadBack(std::vector<uint8_t>& rgba, int& width, int& height) const;

private:
    static bool InitVideo(std::string& error);
    void Handle(const SDL_Event& event);
    void UpdateArea();
    void Pointer(float drawableX, float drawableY, int change);  // change: -1 up, 0 move, 1 down
    engine::Vector2 FromWindow(float x, float y) const;
    void PresentToSurface(const software::Framebuffer& image, const std::vector<software::PixelBox>* changed);
    void PresentWithRenderer(const software::Framebuffer& image);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    /// Set when the window must be shown whole on the next present.
    bool stale_ = true;
    int shownWidth_ = 0, shownHeight_ = 0;
    bool video_ = false;
    std::thread videoStarter_;
    bool videoStarted_ = false;
    std::string videoError_;
    bool vsync_ = false;
    std::string rendererName_;
    Letterbox area_;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    bool closeRequested_ = false;
    bool minimized_ = false;
    engine::PointerPacer pointer_;
    long long finger_ = -1;
};

}  // namespace sdl
