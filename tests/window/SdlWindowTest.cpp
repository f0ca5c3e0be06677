/*
 * Runs a real SdlWindow on SDL's dummy driver. Input tests push events into SDL's queue, run a
 * frame and read the result from the static Input and Application state; drawing tests present a
 * framebuffer and read the window's pixels back. The fixed 1000 x 960 window gives a 540 x 960
 * area at x 230, and the coordinates below depend on that.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "backends/sdl/SdlWindow.h"
#include "backends/software/DamageRegion.h"
#include "backends/software/Framebuffer.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

namespace {

// SDL's dummy video driver: a real window object and event queue without a display.
class SdlWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Has to be set before Open, since SDL picks its video driver when the video subsystem
        // starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // Input and Application are static, so state left by one test would leak into the next
        // without a reset on both sides.
        engine::Input::Reset();
        engine::Application::Reset();
        std::string error;
        ASSERT_TRUE(window_.Open(1000, 960, "test", error)) << error;
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Application::Reset();
    }

    // SDL_PushEvent returns 1 when the event is queued, 0 when a filter dropped it and a negative
    // value on error. A failed ASSERT here leaves only this helper, not the calling test.
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Takes window pixels with y counted from the top, as SDL reports them.
    void Button(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x, e.button.y = y;
        Push(e);
    }
    // BeginFrame comes first so that what PollEvents delivers belongs to the new frame.
    void Frame() {
        engine::Input::BeginFrame();
        window_.PollEvents();
    }
    sdl::SdlWindow window_;
};

TEST_F(SdlWindowTest, AQuickClickIsAPressInOneFrameAndAReleaseInTheNext) {
    ASSERT_EQ(window_.area().width, 540);
    ASSERT_EQ(window_.area().x, 230);
    // Both events are queued before the first frame, yet the release must wait for the second, or
    // game code would see press and release at once.
    Button(true, 230 + 100, 60);
    Button(false, 230 + 100, 60);
    Frame();
    EXPECT_TRUE(engine::Input::GetMouseButtonDown());
    EXPECT_FALSE(engine::Input::GetMouseButtonUp());
    // Window pixels to screen pixels of the letterboxed area, origin bottom-left.
    EXPECT_FLOAT_EQ(engine::Input::mousePosition().x, 100);
    EXPECT_FLOAT_EQ(engine::Input::mousePosition().y, 960 - 60);
    Frame();
    EXPECT_FALSE(engine::Input::GetMouseButtonDown());
    EXPECT_TRUE(engine::Input::GetMouseButtonUp());
    Frame();
    EXPECT_FALSE(engine::Input::GetMouseButtonUp());
}

TEST_F(SdlWindowTest, KeyboardAndWindowEventsReachInputAndApplication) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text is a fixed array inside the event; SDL_strlcpy keeps it terminated.
    SDL_strlcpy(text.text.text, "Hi", sizeof text.text.text);
    Push(text);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RETURN;
    Push(key);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    SDL_Event minimise{};
    minimise.type = SDL_WINDOWEVENT;
    minimise.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Push(minimise);
    Frame();
    EXPECT_EQ(engine::Input::inputString(), "Hi");
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::Enter));
    EXPECT_FALSE(engine::Application::isFocused());
    EXPECT_TRUE(engine::Application::isPaused());
    EXPECT_TRUE(window_.minimized());

    SDL_Event restore{};
    restore.type = SDL_WINDOWEVENT;
    restore.window.event = SDL_WINDOWEVENT_RESTORED;
    Push(restore);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(close);
    Frame();
    EXPECT_FALSE(engine::Application::isPaused());
    EXPECT_TRUE(window_.closeRequested());
}

TEST_F(SdlWindowTest, PresentsTheFrameInThePortraitAreaBetweenBlackBars) {
    software::Framebuffer frame(window_.area().width, window_.area().height);
    frame.Fill(255, 0, 0, 255);
    window_.Present(frame);
    std::vector<uint8_t> shown;
    int w = 0, h = 0;
    ASSERT_TRUE(window_.ReadBack(shown, w, h));
    ASSERT_EQ(w, 1000);
    ASSERT_EQ(h, 960);
    // Four bytes per pixel, of which the first three are compared and alpha is left out.
    auto at = [&](int x, int y) { return std::vector<uint8_t>(&shown[(y * w + x) * 4], &shown[(y * w + x) * 4] + 3); };
    // The area covers x 230 to 769, so these four points are its outermost columns and the bar
    // pixels right beside them.
    EXPECT_EQ(at(230, 0), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(at(769, 959), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(at(229, 480), (std::vector<uint8_t>{0, 0, 0}));
    EXPECT_EQ(at(770, 480), (std::vector<uint8_t>{0, 0, 0}));
}

TEST_F(SdlWindowTest, ShowsOnlyTheBoxesThatChangedAndNothingWhenNoneDid) {
    software::Framebuffer frame(window_.area().width, window_.area().height);
    frame.Fill(255, 0, 0, 255);
    window_.Present(frame);
    // Blue drawn in two places, only one of them reported as changed.
    for (int y = 10; y < 20; ++y)
        for (int x = 0; x < 540; ++x) frame.Row(y)[x] = software::Premultiply(0, 0, 255, 255);
    window_.Present(frame, {{100, 10, 120, 20}});
    std::vector<uint8_t> shown;
    int w = 0, h = 0;
    ASSERT_TRUE(window_.ReadBack(shown, w, h));
    const int left = window_.area().x;
    auto at = [&](int x, int y) {
        // Adds the bar's width, so callers pass coordinates within the area.
        const uint8_t* p = &shown[(static_cast<size_t>(y) * w + left + x) * 4];
        return std::vector<uint8_t>(p, p + 3);
    };
    EXPECT_EQ(at(100, 10), (std::vector<uint8_t>{0, 0, 255}));
    EXPECT_EQ(at(119, 19), (std::vector<uint8_t>{0, 0, 255}));
    EXPECT_EQ(at(99, 15), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(at(300, 15), (std::vector<uint8_t>{255, 0, 0}));
    // The whole frame is green now, but an empty list means no change, so the window must keep its
    // red.
    frame.Fill(0, 255, 0, 255);
    window_.Present(frame, {});
    ASSERT_TRUE(window_.ReadBack(shown, w, h));
    EXPECT_EQ(at(300, 300), (std::vector<uint8_t>{255, 0, 0}));
}

}  // namespace
