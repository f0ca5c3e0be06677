/*
 * Steps a splash scene through its whole course: a wait of about half a second, a bar that fills
 * over two seconds, one logged event and then the change to the main menu. The tests advance time
 * by hand and read the loading panel, the bar and the event list between steps. One follows normal
 * frames, the other a single frame longer than the whole fill.
 */
#include "game/shell/SplashScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Input.h"
#include "engine/ui/Slider.h"
#include "game/progression/MenuFixture.h"

using engine::Runtime;

namespace {

const char* const kSplashScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"},
     {"type": "SplashScreen", "loading": "Canvas/Loading", "slider": "Canvas/Loading/Bar"}],
   "children": [
     {"name": "Loading", "active": false, "children": [
       {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]}]}]}
]})";

class SplashScreenTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Starting from the system setting means the NeverSleep seen later must come from the
        // splash.
        engine::Screen::sleepTimeout(engine::Screen::SystemSetting);
        ASSERT_TRUE(LoadScene("Splash", kSplashScene));
        MakeServices();
    }
    // The panel starts inactive, so the lookup has to include inactive objects.
    static bool Loading() { return Runtime::FindIncludingInactive("Canvas/Loading")->activeSelf(); }
    static float Bar() {
        return Runtime::FindIncludingInactive("Canvas/Loading/Bar")->GetComponent<engine::Slider>()->value();
    }
    static int Logged() {
        auto events = Events();
        return static_cast<int>(std::count(events.begin(), events.end(), "Loading_Event"));
    }
};

TEST_F(SplashScreenTest, TheBarFillsOverTwoSecondsThenTheEventIsLoggedAndTheMenuLoads) {
    Step(1);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    // The two waits, 0.45 s and 0.1 s, bracket the moment at which loading starts.
    StepFor(0.45);
    EXPECT_FALSE(Loading());
    StepFor(0.1);
    EXPECT_TRUE(Loading());
    StepFor(1);
    EXPECT_NEAR(Bar(), 0.5f, 0.05f);

    // Follow the end frame by frame: the event comes with a full bar, then the menu replaces the splash.
    bool sawEventInSplash = false;
    // The frame limit stops the loop if the menu never loads. The bar is read only while the
    // splash is active, since it belongs to that scene.
    for (int frame = 0; frame < 120 && engine::SceneManager::ActiveSceneName() == "Splash"; ++frame) {
        Step(1);
        if (Logged() > 0 && engine::SceneManager::ActiveSceneName() == "Splash") {
            sawEventInSplash = true;
            EXPECT_FLOAT_EQ(Bar(), 1);
        }
    }
    EXPECT_TRUE(sawEventInSplash);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MainMenu");
    // Another second in the menu shows that the event is not logged again.
    StepFor(1);
    EXPECT_EQ(Logged(), 1);
}

TEST_F(SplashScreenTest, AFrameLongerThanTheBarFillsItInOneStepAndTheLoadFollows) {
    Step(1);
    Step(1, 2.5f);  // the scheduled load starts and the bar takes the whole frame at once
    ASSERT_TRUE(Loading());
    EXPECT_FLOAT_EQ(Bar(), 1);
    // A full bar does not log in the same frame; the event and the scene change follow in later
    // steps.
    EXPECT_EQ(Logged(), 0);
    Step(2);
    EXPECT_EQ(Logged(), 1);
    Step(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MainMenu");
}

}  // namespace
