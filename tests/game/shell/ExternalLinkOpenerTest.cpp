/*
 * Taps a link button built from JSON and checks what reaches the platform, the log and the toast.
 * The fixture installs a headless platform that records opened addresses and can be told to refuse
 * them. Each test steps once before tapping, because the opener takes over the button's code-added
 * actions when it starts running.
 */
#include "game/shell/ExternalLinkOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessPlatform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/SceneLoader.h"
#include "game/services/Toast.h"
#include "support/EngineTest.h"

using engine::GameObject;

namespace {

class ExternalLinkOpenerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetPlatform(&platform);
    }
    void TearDown() override {
        // The platform is a member of the fixture, so the application must let go of it before the
        // fixture is destroyed.
        engine::Application::SetPlatform(nullptr);
        EngineTest::TearDown();
    }
    /// A link button whose scene-wired tap hides `Marker`.
    static engine::Button* MakeLink(const std::string& url) {
        // The address is pasted into the JSON text as it is, so it must not contain quotes or
        // backslashes.
        const std::string json = R"({"name": "Root", "children": [
            {"name": "Marker"},
            {"name": "Link", "components": [
               {"type": "Button", "onClick": [{"target": "Root/Marker", "component": "GameObject", "method": "SetActive",
                                               "arg": false}]},
               {"type": "ExternalLinkOpener", "URL": ")" + url + R"("}]}]})";
        std::string error;
        GameObject* root = engine::SceneLoader::InstantiateJson(engine::Json::parse(json), nullptr, "link", &error);
        EXPECT_NE(root, nullptr) << error;
        return root->FindChild("Link")->GetComponent<engine::Button>();
    }

    headless::HeadlessPlatform platform;
};

TEST_F(ExternalLinkOpenerTest, ATapOpensTheAddressInPlaceOfCodeAddedActions) {
    engine::Button* link = MakeLink("https://example.com/privacy");
    int earlier = 0;
    // The listener is added before the first step so that it is already in place when the opener
    // takes over the button. Its counter staying at 0 shows that it was replaced.
    auto listening1 = link->onClick.AddListener([&earlier] { ++earlier; });
    Step();
    link->onClick.Invoke();
    EXPECT_EQ(platform.openedUrls(), std::vector<std::string>{"https://example.com/privacy"});
    EXPECT_EQ(earlier, 0);
    // The hidden marker proves that the action wired in the scene still runs next to the opener.
    EXPECT_FALSE(link->gameObject()->parent()->FindChild("Marker")->activeSelf());
}

TEST_F(ExternalLinkOpenerTest, AnEmptyAddressIsLoggedAndOpensNothing) {
    engine::Button* link = MakeLink("");
    Step();
    link->onClick.Invoke();
    EXPECT_TRUE(platform.openedUrls().empty());
    EXPECT_TRUE(engine::Log::Contains("ExternalLinkOpener: no address set"));
}

TEST_F(ExternalLinkOpenerTest, ALinkThatCannotBeOpenedSaysSoInAShortToast) {
    platform.RefuseUrls(true);
    engine::Button* link = MakeLink("https://example.com/privacy");
    Step();
    EXPECT_EQ(Toast::Current(), nullptr);
    link->onClick.Invoke();
    Toast* toast = Toast::Current();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->label->text(), "Couldn't open the link");
    // This converts the toast's lifetime into steps at 60 a second; a lifetime of 2 would give
    // 122. The two extra steps cover rounding and the frame that removes it.
    Step(static_cast<int>(toast->seconds * 60) + 2);
    EXPECT_EQ(Toast::Current(), nullptr) << "the toast goes by itself";

    platform.RefuseUrls(false);
    // The same button is tapped again, so a refused attempt does not stop a later one from
    // working.
    link->onClick.Invoke();
    EXPECT_EQ(Toast::Current(), nullptr) << "an opened link says nothing";
}

}  // namespace
