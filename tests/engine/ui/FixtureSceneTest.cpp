/*
 * Loads a complete interface from a scene file and uses it as a player would, by tapping, dragging
 * and drawing. The fixture points the content root at the test data, makes the loaded scene the
 * active one and runs a step before a test looks at it. The tests then find objects by path or
 * caption and compare their state, rectangles and draw commands with what the scene file sets out.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/data/DataAsset.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetQueries.h"
#include "engine/ui/WidgetTestKit.h"

using engine::GameObject;
using engine::Runtime;

class FixtureSceneTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::ContentPaths::SetRoot(STYLEDUEL_TEST_FIXTURES "/content");
        std::string error;
        auto loaded = engine::SceneLoader::LoadScene("UiFixture", 0, error);
        // A fatal failure here makes gtest skip the test body, so the tests never run against a
        // scene that failed to load.
        ASSERT_TRUE(loaded) << error;
        Runtime::ReplaceActiveScene(std::move(loaded));
        Step();
    }
};

TEST_F(FixtureSceneTest, TheSceneFileBuildsAWorkingInterface) {
    GameObject* title = Runtime::Find("Canvas/Title");
    ASSERT_NE(nullptr, title);
    EXPECT_EQ("Style Duel", title->GetComponent<engine::Text>()->text());
    EXPECT_EQ(engine::TextAlign::MiddleCenter, title->GetComponent<engine::Text>()->alignment());
    engine::Rect titleRect = RT(title)->GetWorldRect();
    EXPECT_FLOAT_EQ(1920 - 100, titleRect.yMax());
    EXPECT_FLOAT_EQ(800, titleRect.width);
    ASSERT_NE(nullptr, engine::Camera::main());
    EXPECT_FLOAT_EQ(9.6f, engine::Camera::main()->orthographicSize());

    // The play button is found by its caption and is wired to hide the title.
    GameObject* play = engine::FindWidgetByLabel("Play");
    ASSERT_EQ(Runtime::Find("Canvas/PlayButton"), play);
    EXPECT_TRUE(engine::IsInteractable(play));
    Tap(CentreOf(play));
    EXPECT_FALSE(title->activeSelf());

    // Removing listeners leaves the scene-wired call in place.
    int codeClicks = 0;
    auto* button = play->GetComponent<engine::Button>();
    auto listening1 = button->onClick.AddListener([&codeClicks] { ++codeClicks; });
    button->onClick.RemoveAllListeners();
    // The first tap hid the title. Unless it is shown again, the check after the second tap would
    // pass without any call being made.
    title->SetActive(true);
    Tap(CentreOf(play));
    EXPECT_FALSE(title->activeSelf());
    EXPECT_EQ(0, codeClicks);
    EXPECT_EQ(1u, button->onClick.persistentCalls().size());
}

TEST_F(FixtureSceneTest, TheItemStripLaysOutScrollsAndDraws) {
    GameObject* content = Runtime::Find("Canvas/Strip/Viewport/Content");
    ASSERT_NE(nullptr, content);
    // Padding 20, items 260 wide, 20 apart.
    EXPECT_FLOAT_EQ(20, RT(Runtime::Find("Canvas/Strip/Viewport/Content/Item0"))->GetWorldRect().xMin());
    // One item and its gap take 260 + 20 = 280, so Item5 starts at 1420 and ends at 1680; with the
    // right padding the content is 1700 wide.
    EXPECT_FLOAT_EQ(20 + 5 * 280, RT(Runtime::Find("Canvas/Strip/Viewport/Content/Item5"))->GetWorldRect().xMin());

    Drag(At({900, 250}), At({100, 250}));
    // The finger travels 800, but 1700 of content in a 1080-wide view can move only 620, so the
    // strip must come to rest at -620, its far end.
    EXPECT_FLOAT_EQ(1080 - 1700, RT(content)->GetWorldRect().xMin());
    EXPECT_FLOAT_EQ(1, Runtime::Find("Canvas/Strip")->GetComponent<engine::ScrollRect>()->normalizedPosition().x);

    engine::DrawList list;
    engine::RenderFrame(list);
    EXPECT_EQ(1080, list.width);
    EXPECT_EQ(1920, list.height);
    EXPECT_FLOAT_EQ(0xEB / 255.0f, list.clearColor.g);
    ASSERT_FALSE(list.commands.empty());
    // Children draw over their parents: the last command is the last visible item's label.
    EXPECT_EQ(engine::DrawCommand::Kind::Text, list.commands.back().kind);
    EXPECT_EQ("Item 5", list.commands.back().text);
}
