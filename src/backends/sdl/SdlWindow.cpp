/*
 * Brings up SDL video, opens the game window, feeds its events to the engine and puts finished
 * frames on screen. StartVideo may begin the slow part on a thread; Open joins it, creates the
 * window and chooses between an SDL renderer and the window's own surface, and from then on a null
 * renderer_ means the surface path. In the frame loop PollEvents passes queued events to Handle,
 * and Present shows the picture. UpdateArea links the two: it records the drawable size and the
 * letterboxed area that both pointer mapping and drawing use, and sets stale_ so that the next
 * Present redraws the whole window.
 */
#include "backends/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "backends/software/DamageRegion.h"
#include "backends/software/Framebuffer.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

namespace sdl {
namespace {

// A variable set to an empty string counts as not set.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

/// Copies the box `box` of `image` to (x, y) of `surface`, in the surface's channel order.
void CopyBox(const software::Framebuffer& image, const software::PixelBox& box, SDL_Surface* surface, int x, int y) {
    const uint32_t format = surface->format->format;
    const int width = box.x1 - box.x0;
    // `row` is a row of the image: row box.y0 lands on surface row y, so with box.y0 = 10 and y =
    // 30, row 12 goes to surface row 32. The pitch is in bytes and may include padding, so the row
    // offset is added before the cast to pixels and x after it.
    auto target = [&](int row) {
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                           static_cast<size_t>(y + row - box.y0) * surface->pitch) +
               x;
    };
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        // The frame keeps R in the lowest byte, these surfaces B: swap the two.
        for (int row = box.y0; row < box.y1; ++row) {
            const uint32_t* in = image.Row(row) + box.x0;
            uint32_t* out = target(row);
            for (int i = 0; i < width; ++i) {
                const uint32_t p = in[i];
                // Green and alpha stay in place while the outer two colours trade bytes:
                // 0xFF112233 becomes 0xFF332211.
                out[i] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
            }
        }
    } else if (format == SDL_PIXELFORMAT_RGBA32 || format == SDL_PIXELFORMAT_BGR888) {
        // The channel order already matches, so rows are copied as they are, but one at a time
        // because image and surface may have different row lengths.
        for (int row = box.y0; row < box.y1; ++row)
            std::memcpy(target(row), image.Row(row) + box.x0, static_cast<size_t>(width) * 4);
    } else {
        // The source pitch is that of the whole image, not of the box, since the box's rows lie a
        // full image row apart.
        SDL_ConvertPixels(width, box.y1 - box.y0, SDL_PIXELFORMAT_RGBA32, image.Row(box.y0) + box.x0, image.width() * 4,
                          format, target(box.y0), surface->pitch);
    }
}

}  // namespace

bool SdlWindow::DisplayAvailable() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER"); }

SdlWindow::~SdlWindow() {
    // The thread writes to members of this object, and destroying a std::thread that is still
    // joinable ends the program, so it is joined before anything else.
    if (videoStarter_.joinable()) videoStarter_.join();
    if (videoStarted_ && !video_) video_ = true;  // started, never opened: still to be shut down
    // Texture, renderer and window go in this order because each belongs to the next.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) {
        SDL_StopTextInput();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // This shuts down whatever SDL subsystems are still running, so other users of SDL have to be
    // finished before the window is destroyed.
    SDL_Quit();
}

bool SdlWindow::InitVideo(std::string& error) {
    // Touch is read as touch; the mouse events SDL would make up from it are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // SDL keeps its error text per thread. It is copied out here, on the thread that failed,
        // because Open could not fetch it from another one.
        error = SDL_GetError();
        return false;
    }
    return true;
}

void SdlWindow::StartVideo() {
    // Without a display nothing is started, and Open reports the failure.
    if (videoStarter_.joinable() || video_ || !DisplayAvailable()) return;
    videoStarter_ = std::thread([this] {
        // No lock guards videoStarted_ and videoError_: Open and the destructor read them after
        // joining the thread, and the join makes these writes visible.
        videoStarted_ = InitVideo(videoError_);
        // SDL keeps per-thread data (its error text) that it frees only for threads of its own.
        SDL_TLSCleanup();
    });
}

bool SdlWindow::Open(int width, int height, const std::string& title, std::string& error) {
    if (!DisplayAvailable()) {
        error = "no display";
        return false;
    }
    // A joinable thread means StartVideo ran, so its result is taken over; otherwise video is
    // initialised here and the caller waits for it.
    if (videoStarter_.joinable()) {
        videoStarter_.join();
        if (!videoStarted_) {
            error = videoError_;
            return false;
        }
    } else if (!InitVideo(error)) {
        return false;
    }
    // Set before the window exists, so that the destructor shuts video down even if a later step
    // of Open fails.
    video_ = true;
    // SDL holds the screen saver off by default; the game asks for that itself (KeepAwake).
    SDL_EnableScreenSaver();
    // With high DPI allowed the drawable can have more pixels than the width and height asked for,
    // so UpdateArea asks for the real size afterwards.
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 90, 160);
    // The game draws every frame itself and the window only shows it: written straight into
    // the window's own surface, just the parts that changed. An SDL renderer (a texture
    // uploaded and drawn whole every frame) is used only when asked for through SDL's own
    // SDL_RENDER_DRIVER; an accelerated one costs start-up time and memory, a lot of both where
    // there is no GPU (a shader compiler in the process).
    if (IsSet("SDL_RENDER_DRIVER")) {
        // Failure here is not fatal: renderer_ stays null and Open goes on with the window
        // surface.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_)
            engine::Log::Debug(std::string("no renderer as asked (") + SDL_GetError() + "); using the window surface");
    }
    if (renderer_) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0) {
            // Vsync was requested, but the driver may not grant it, so the flag is read back from
            // the renderer actually made. On the surface path vsync_ stays false.
            vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            rendererName_ = info.name ? info.name : "";
        }
    } else {
        // Else SDL would back the window surface with an accelerated renderer of its own.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // SDL does not allow a window surface and a renderer on the same window, hence the else
        // branch. Fetching the surface now lets Open report a failure instead of the first
        // Present.
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) {
            error = SDL_GetError();
            return false;
        }
        rendererName_ = std::string("window surface ") + SDL_GetPixelFormatName(surface->format->format);
    }
    SDL_StartTextInput();
    UpdateArea();
    return true;
}

// Measures the drawable again and refits the area. If the size cannot be read, or is zero, the
// last good size is kept. The next present is always a whole one, since the bars and the picture
// may have moved.
void SdlWindow::UpdateArea() {
    int w = 0, h = 0;
    if (renderer_) {
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) w = h = 0;
    } else if (window_) {
        // A resized window gets a new surface; this also makes it.
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) w = surface->w, h = surface->h;
    }
    if (w > 0 && h > 0) {
        drawableWidth_ = w;
        drawableHeight_ = h;
    }
    area_ = Letterbox::Fit(drawableWidth_, drawableHeight_);
    stale_ = true;
}

engine::Vector2 SdlWindow::FromWindow(float x, float y) const {
    // Mouse positions come in window points; the area is in drawable pixels (HiDPI).
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A window 360 points wide with a 720 pixel drawable gives a factor of 2, so x = 100 becomes
    // 200. A zero window size falls back to 1 to avoid dividing by zero.
    float sx = w > 0 ? static_cast<float>(drawableWidth_) / w : 1.0f;
    float sy = h > 0 ? static_cast<float>(drawableHeight_) / h : 1.0f;
    return {x * sx, y * sy};
}

// Takes drawable pixels, so mouse positions must go through FromWindow first, while touch
// positions are scaled by the drawable size directly.
void SdlWindow::Pointer(float drawableX, float drawableY, int change) {
    pointer_.Pointer(area_.ToScreen(drawableX, drawableY), change);
}

void SdlWindow::PollEvents() {
    // Opens the pacer's new frame before this frame's events are added to it.
    pointer_.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

void SdlWindow::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: engine::Application::NotifyFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: engine::Application::NotifyFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    engine::Application::NotifyPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    // SHOWN also arrives when the window first appears, with no pause before it;
                    // the flag makes sure that a resume is sent only after a minimise.
                    if (minimized_) {
                        minimized_ = false;
                        engine::Application::NotifyPause(false);
                    }
                    UpdateArea();
                    break;
                // The size is unchanged and only the picture was lost, so a whole redraw is enough
                // and the area need not be fitted again.
                case SDL_WINDOWEVENT_EXPOSED: stale_ = true; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: UpdateArea(); break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: engine::Application::NotifyPause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: engine::Application::NotifyPause(false); break;
        case SDL_MOUSEMOTION:
            // Events SDL derives from touch are skipped, or a tap would reach the pointer twice,
            // as finger and as mouse.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                engine::Vector2 p = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
                Pointer(p.x, p.y, 0);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                engine::Vector2 p = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                Pointer(p.x, p.y, event.type == SDL_MOUSEBUTTONDOWN ? 1 : -1);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // The first finger down drives the pointer until it lifts; others are ignored.
            long long id = static_cast<long long>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN && finger_ < 0) finger_ = id;
            // If finger 5 is down and finger 6 lands, 6 is ignored. After 5 lifts, 6 stays ignored
            // while it moves, because only a new FINGERDOWN can claim the pointer.
            if (id != finger_) break;
            // Touch positions are fractions of the window from 0 to 1: 0.5 on a drawable 720 wide
            // is 360, with no HiDPI step needed.
            float x = event.tfinger.x * drawableWidth_, y = event.tfinger.y * drawableHeight_;
            int change = event.type == SDL_FINGERDOWN ? 1 : event.type == SDL_FINGERUP ? -1 : 0;
            Pointer(x, y, change);
            // Released after the call to Pointer, since the lift itself has to pass the check
            // against finger_ above.
            if (event.type == SDL_FINGERUP) finger_ = -1;
            break;
        }
        // Typed characters come through here as text; the key cases below handle editing and
        // control keys, which produce none.
        case SDL_TEXTINPUT: engine::Input::FeedText(event.text.text); break;
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_RETURN:
                case SDLK_KP_ENTER: engine::Input::FeedKey(engine::Key::Enter); break;
                case SDLK_BACKSPACE: engine::Input::FeedKey(engine::Key::Backspace); break;
                case SDLK_ESCAPE:
                case SDLK_AC_BACK: engine::Input::FeedKey(engine::Key::Escape); break;
                default: break;
            }
            break;
        default: break;
    }
}

void SdlWindow::Present(const software::Framebuffer& image) {
    // Without this the empty list passed on would mean that nothing changed, and the frame would
    // be skipped.
    stale_ = true;
    Present(image, {});
}

void SdlWindow::Present(const software::Framebuffer& image, const std::vector<software::PixelBox>& changed) {
    if (image.width() <= 0 || image.height() <= 0) return;
    // The boxes describe differences from the last image shown, which mean nothing once the image
    // size differs.
    if (image.width() != shownWidth_ || image.height() != shownHeight_) stale_ = true;
    if (!stale_ && changed.empty()) return;
    // The renderer path uploads and draws the full frame whatever changed; the surface path takes
    // a null list to mean the whole picture.
    if (renderer_)
        PresentWithRenderer(image);
    else
        PresentToSurface(image, stale_ ? nullptr : &changed);
    stale_ = false;
    shownWidth_ = image.width(), shownHeight_ = image.height();
}

void SdlWindow::PresentToSurface(const software::Framebuffer& image, const std::vector<software::PixelBox>* changed) {
    // Fetched anew for each present because a resize makes the earlier surface invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    // CopyBox does no clipping. This test keeps its writes inside the surface, provided the boxes
    // lie within the image.
    const bool fits = image.width() == area_.width && image.height() == area_.height && area_.x >= 0 && area_.y >= 0 &&
                      area_.x + area_.width <= surface->w && area_.y + area_.height <= surface->h;
    if (!fits) {
        // Between a resize and the next frame at the new size: scaled once.
        SDL_Surface* frame =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.bytes()), image.width(), image.height(), 32,
                                               image.width() * 4, SDL_PIXELFORMAT_RGBA32);
        // The surface made above borrows the image's pixels, so freeing it later leaves the frame
        // untouched.
        if (!frame) return;
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        SDL_Rect target{area_.x, area_.y, area_.width, area_.height};
        SDL_BlitScaled(frame, nullptr, surface, &target);
        SDL_FreeSurface(frame);
        SDL_UpdateWindowSurface(window_);
        return;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (!changed) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        CopyBox(image, {0, 0, image.width(), image.height()}, surface, area_.x, area_.y);
    } else {
        // Boxes are in image coordinates and are shifted by the area's corner: with area_.x = 50,
        // a box from 10 to 30 is written at 60, 20 pixels wide. The bars keep their earlier black.
        for (const software::PixelBox& box : *changed) CopyBox(image, box, surface, area_.x + box.x0, area_.y + box.y0);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!changed) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    std::vector<SDL_Rect> rects;
    for (const software::PixelBox& box : *changed)
        rects.push_back({area_.x + box.x0, area_.y + box.y0, box.x1 - box.x0, box.y1 - box.y0});
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

void SdlWindow::PresentWithRenderer(const software::Framebuffer& image) {
    // The texture is kept between frames and remade when the image size changes. After a failed
    // creation it is null, so the next present tries again.
    if (!texture_ || textureWidth_ != image.width() || textureHeight_ != image.height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, image.width(),
                                     image.height());
        if (!texture_) {
            engine::Log::Warning(std::string("cannot make the frame texture: ") + SDL_GetError());
            return;
        }
        // The frame replaces what is below it; its alpha must not blend with the black background.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = image.width();
        textureHeight_ = image.height();
    }
    SDL_UpdateTexture(texture_, nullptr, image.bytes(), image.width() * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect target{area_.x, area_.y, area_.width, area_.height};
    // The copy stretches the texture to the area, so an image of another size needs no separate
    // path here.
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

void SdlWindow::Wait(double seconds) {
    // Fractions of a millisecond are dropped: 0.0165 seconds asks for 16 ms, and less than one
    // millisecond asks for 0.
    if (seconds > 0) SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

bool SdlWindow::ReadBack(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (!window_ || drawableWidth_ <= 0 || drawableHeight_ <= 0) return false;
    width = drawableWidth_;
    height = drawableHeight_;
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    if (renderer_) return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    // A surface whose size no longer matches the recorded drawable cannot fill the buffer just
    // sized for it. The outputs have been written by then, so callers must go by the return value.
    if (!surface || surface->w != width || surface->h != height) return false;
    return SDL_ConvertPixels(width, height, surface->format->format, surface->pixels, surface->pitch,
                             SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

}  // namespace sdl
