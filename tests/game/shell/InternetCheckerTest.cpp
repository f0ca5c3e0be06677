/*
 * Verifies that InternetChecker shows a notice while the platform reports no network, and that one
 * checker serves the whole run. The tests switch the headless platform offline and online, then
 * step a frame so the checker can notice the change. The first checker registers itself and moves
 * to the persistent scene, while a later one removes itself.
 */
#include "game/shell/InternetChecker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Runtime;

namespace {

// The notice starts hidden and is a child of the gate, so it moves with the gate into the
// persistent scene.
const char* const kGate = R"({"name": "Gate", "components": [{"type": "InternetChecker", "internetCheckerPanel": "Gate/Notice"}],
                              "children": [{"name": "Notice", "active": false}]})";

class InternetCheckerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetPlatform(&platform);
    }
    void TearDown() override {
        // The application's pointer is cleared before the fixture, which owns the platform, goes
        // away.
        engine::Application::SetPlatform(nullptr);
        EngineTest::TearDown();
    }
    static GameObject* MakeGate() {
        std::string error;
        GameObject* gate = engine::SceneLoader::InstantiateJson(engine::Json::parse(kGate), nullptr, "gate", &error);
        EXPECT_NE(gate, nullptr) << error;
        return gate;
    }
    static bool NoticeShown() {
        // Without a registered checker this returns false, the same answer as for a hidden notice.
        InternetChecker* gate = InternetChecker::Instance.Get();
        return gate && gate->internetCheckerPanel->activeSelf();
    }

    headless::HeadlessPlatform platform;
};

TEST_F(InternetCheckerTest, TheNoticeShowsWhileTheNetworkIsDownAndHidesWhenItReturns) {
    MakeGate();
    Step();
    EXPECT_FALSE(NoticeShown());
    platform.SetOffline(true);
    Step();
    EXPECT_TRUE(NoticeShown());
    // Several more offline frames must not toggle the notice back off.
    Step(5);
    EXPECT_TRUE(NoticeShown());
    platform.SetOffline(false);
    Step();
    EXPECT_FALSE(NoticeShown());
}

TEST_F(InternetCheckerTest, TheFirstGateSurvivesSceneLoadsAndALaterOneRemovesItself) {
    GameObject* first = MakeGate();
    EXPECT_EQ(InternetChecker::Instance.Get(), first->GetComponent<InternetChecker>());
    EXPECT_EQ(first->scene(), &Runtime::PersistentScene());

    // The reference turns false once its object is destroyed, whereas a raw pointer could not be
    // tested after the step.
    engine::Ref<GameObject> second(MakeGate());
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(InternetChecker::Instance.Get(), first->GetComponent<InternetChecker>());

    // Every scene is covered: the gate outlives the scene it came with.
    Runtime::ReplaceActiveScene(std::make_unique<engine::Scene>("Next", 1));
    platform.SetOffline(true);
    Step();
    EXPECT_TRUE(NoticeShown());
}

TEST_F(InternetCheckerTest, ThePhoneOpensItsWifiSettingsAndTheDesktopQuits) {
    GameObject* gate = MakeGate();
    gate->GetComponent<InternetChecker>()->ExitGame();
    EXPECT_EQ(platform.startedActivities(), std::vector<std::string>{"android.settings.WIFI_SETTINGS"});
    // On a platform that can open the settings, ExitGame must not also ask the application to
    // quit.
    EXPECT_FALSE(engine::Application::quitRequested());

    // Without a settings bridge (the desktop) the button leaves the game.
    engine::Application::SetPlatform(nullptr);
    // The same gate is used again, so the choice between settings and quitting is made at each
    // call.
    gate->GetComponent<InternetChecker>()->ExitGame();
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
