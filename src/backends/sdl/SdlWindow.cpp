#include "backends/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstdlib>

#include "backends/software/Framebuffer.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

namespace sdl {
namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

bool SdlWindow::DisplayAvailable() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER");
}

SdlWindow::~SdlWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) {
        SDL_StopTextInput();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Quit();
}

bool SdlWindow::Open(int width, int height, const std::string& title, std::string& error) {
    if (!DisplayAvailable()) {
        error = "no display";
        return false;
    }
    // Touch is read as touch; the mouse events SDL would make up from it are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    video_ = true;
    // SDL holds the screen saver off by default; the game asks for that itself (KeepAwake).
    SDL_EnableScreenSaver();
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 90, 160);
    // The game draws every frame itself; the window only shows one picture of it, which SDL's
    // software renderer does as fast as any. An accelerated renderer costs start-up time and
    // memory, a lot of both where there is no GPU (a shader compiler in the process), so it is
    // used only when asked for through SDL's own SDL_RENDER_DRIVER.
    if (IsSet("SDL_RENDER_DRIVER")) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) engine::Log::Debug(std::string("no renderer as asked (") + SDL_GetError() + "); using the software one");
    }
    if (!renderer_) {
        // Else SDL would back the software renderer's window surface with an accelerated one.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        rendererName_ = info.name ? info.name : "";
    }
    SDL_StartTextInput();
    UpdateArea();
    return true;
}

void SdlWindow::UpdateArea() {
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
        drawableWidth_ = w;
        drawableHeight_ = h;
    }
    area_ = Letterbox::Fit(drawableWidth_, drawableHeight_);
}

engine::Vector2 SdlWindow::FromWindow(float x, float y) const {
    // Mouse positions come in window points; the area is in drawable pixels (HiDPI).
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    float sx = w > 0 ? static_cast<float>(drawableWidth_) / w : 1.0f;
    float sy = h > 0 ? static_cast<float>(drawableHeight_) / h : 1.0f;
    return {x * sx, y * sy};
}

void SdlWindow::Pointer(float drawableX, float drawableY, int change) {
    engine::Vector2 position = area_.ToScreen(drawableX, drawableY);
    if (change == 0) {
        if (pending_.empty()) engine::Input::FeedPointerMove(position);
        else pending_.back().position = position;
        return;
    }
    bool down = change > 0;
    if (!buttonFedThisFrame_ && pending_.empty()) {
        engine::Input::FeedPointerButton(position, down);
        buttonFedThisFrame_ = true;
    } else {
        pending_.push_back({position, down});
    }
}

void SdlWindow::PollEvents() {
    buttonFedThisFrame_ = false;
    if (!pending_.empty()) {
        PointerChange change = pending_.front();
        pending_.pop_front();
        engine::Input::FeedPointerButton(change.position, change.down);
        buttonFedThisFrame_ = true;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

void SdlWindow::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            break;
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
                    if (minimized_) {
                        minimized_ = false;
                        engine::Application::NotifyPause(false);
                    }
                    UpdateArea();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: UpdateArea(); break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: engine::Application::NotifyPause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: engine::Application::NotifyPause(false); break;
        case SDL_MOUSEMOTION:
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
            if (id != finger_) break;
            float x = event.tfinger.x * drawableWidth_, y = event.tfinger.y * drawableHeight_;
            int change = event.type == SDL_FINGERDOWN ? 1 : event.type == SDL_FINGERUP ? -1 : 0;
            Pointer(x, y, change);
            if (event.type == SDL_FINGERUP) finger_ = -1;
            break;
        }
        case SDL_TEXTINPUT:
            engine::Input::FeedText(event.text.text);
            break;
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
        default:
            break;
    }
}

void SdlWindow::Present(const software::Framebuffer& image) {
    if (!renderer_ || image.width() <= 0 || image.height() <= 0) return;
    if (!texture_ || textureWidth_ != image.width() || textureHeight_ != image.height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, image.width(),
                                     image.height());
        if (!texture_) {
            engine::Log::Warning(std::string("cannot make the frame texture: ") + SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        textureWidth_ = image.width();
        textureHeight_ = image.height();
    }
    SDL_UpdateTexture(texture_, nullptr, image.bytes(), image.width() * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect target{area_.x, area_.y, area_.width, area_.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

bool SdlWindow::ReadBack(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (!renderer_ || drawableWidth_ <= 0 || drawableHeight_ <= 0) return false;
    width = drawableWidth_;
    height = drawableHeight_;
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
}

}  // namespace sdl
