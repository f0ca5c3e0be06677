/*
 * Tests the panel stack: showing a panel pushes it, hiding the last one pops it into a pool, and
 * showing it again takes it back from there. The first part calls PanelManager directly, and the
 * final test goes through ShowAndHidePanels buttons to cover the sounds, events, menu refreshes
 * and hints tied to them. The fixture writes small templates, loads a scene that lists them and
 * keeps the manager it finds. A template is known by the name inside its file, not by its file
 * name.
 */
#include "game/shell/PanelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/progression/MainMenu.h"
#include "game/progression/MenuFixture.h"
#include "game/services/TutorialHandler.h"
#include "game/shell/ShowAndHidePanels.h"

using engine::GameObject;
using engine::Runtime;

namespace {

/// A menu with a panel manager over three templates, one of them filed under a name other than
/// its panel id, panel buttons for them, and two tutorial hints.
const char* const kPanelScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panels", "components": [{"type": "PanelManager", "TemplatesForPool": ["PanelA", "PanelB", "CharSelection"]}]},
    {"name": "OpenA", "components": [{"type": "Button"}, {"type": "ShowAndHidePanels", "PanelId": "A"}]},
    {"name": "OpenSkins", "components": [{"type": "Button"}, {"type": "ShowAndHidePanels", "PanelId": "CharSelection"}]},
    {"name": "OpenMatching", "components": [{"type": "Button"}, {"type": "ShowAndHidePanels", "PanelId": "Matching"}]},
    {"name": "CloseSkins", "components": [{"type": "Button"},
       {"type": "ShowAndHidePanels", "panelType": "Hide", "PanelId": "CharSelection"}]},
    {"name": "Hints", "components": [{"type": "TutorialHandler", "tutorialObj": ["Canvas/Hints/H0", "Canvas/Hints/H1"]}],
     "children": [{"name": "H0", "active": false}, {"name": "H1", "active": false}]}]}
]})";

class PanelManagerTest : public MenuFixture {
protected:
    // The templates are written before the scene loads, so they exist whenever the manager reads
    // its list. The first one is inactive and off centre on purpose, to show that opening a panel
    // overrides both.
    void SetUp() override {
        MenuFixture::SetUp();
        WriteContent("templates/PanelA.json", R"({"name": "A", "position": [5, 6, 0], "active": false})");
        WriteContent("templates/PanelB.json", R"({"name": "B"})");
        WriteContent("templates/CharSelection.json", R"({"name": "CharSelection"})");
        ASSERT_TRUE(LoadScene("PanelFixture", kPanelScene));
        panels = PanelManager::Instance();
        ASSERT_NE(panels, nullptr);
    }
    // The lookup includes inactive objects because the hints start hidden; a plain search would
    // miss them.
    static GameObject* Find(const std::string& path) { return Runtime::FindIncludingInactive(path); }
    PanelInstanceModel Top() const { return panels->GetLastPanel(); }
    // The click event is invoked directly, so a button has to have attached its action first,
    // which takes one step after loading.
    static void Tap(const std::string& button) { Find(button)->GetComponent<engine::Button>()->onClick.Invoke(); }
    static bool HintShown(int i) { return Find("Canvas/Hints/H" + std::to_string(i))->activeSelf(); }

    PanelManager* panels = nullptr;
};

TEST_F(PanelManagerTest, HidePreviousCoversThePanelBelowUntilTheTopOneCloses) {
    panels->ShowPanel("A", PanelShowBehaviour::HIDE_PREVIOUS);
    GameObject* a = Top().PanelInstance;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->parent(), panels->gameObject());
    EXPECT_EQ(a->name(), "A");
    EXPECT_TRUE(a->activeSelf());  // made inactive in its file, shown all the same
    // The template places the panel at 5, and showing it moves it back to 0.
    EXPECT_EQ(a->transform().localPosition().x, 0);

    panels->ShowPanel("B", PanelShowBehaviour::HIDE_PREVIOUS);
    GameObject* b = Top().PanelInstance;
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(panels->GetAmountPanelsInQueue(), 2);

    panels->HideLastPanel();
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(Top().PanelId, "A");
    // The closed panel is kept in the pool and not destroyed, which is why its pointer can still
    // be compared below.
    ASSERT_EQ(panels->pooledObjects().size(), 1u);
    EXPECT_EQ(panels->pooledObjects()[0].Get(), b);
}

TEST_F(PanelManagerTest, KeepPreviousLeavesThePanelBelowShown) {
    panels->ShowPanel("A", PanelShowBehaviour::HIDE_PREVIOUS);
    GameObject* a = Top().PanelInstance;
    panels->ShowPanel("B", PanelShowBehaviour::KEEP_PREVIOUS);
    EXPECT_TRUE(a->activeSelf());
    panels->HideLastPanel();
    EXPECT_TRUE(a->activeSelf());
    // Panel B alone was closed, so the pool holds one object while A stays on the stack.
    EXPECT_EQ(panels->pooledObjects().size(), 1u);
}

TEST_F(PanelManagerTest, AClosedPanelIsReusedFromThePool) {
    panels->ShowPanel("A", PanelShowBehaviour::HIDE_PREVIOUS);
    GameObject* a = Top().PanelInstance;
    panels->HideLastPanel();
    EXPECT_FALSE(panels->AnyPanelShowing());
    EXPECT_FALSE(a->activeSelf());

    panels->ShowPanel("A", PanelShowBehaviour::HIDE_PREVIOUS);
    EXPECT_EQ(Top().PanelInstance.Get(), a);
    EXPECT_TRUE(a->activeSelf());
    // A reused panel leaves the pool while it is open, so it cannot be handed out twice.
    EXPECT_TRUE(panels->pooledObjects().empty());
    // One child under the manager shows that no second copy was created for the second opening.
    EXPECT_EQ(panels->gameObject()->childCount(), 1u);
}

TEST_F(PanelManagerTest, OpeningAnOpenPanelAgainMakesASecondCopy) {
    panels->ShowPanel("A", PanelShowBehaviour::HIDE_PREVIOUS);
    GameObject* first = Top().PanelInstance;
    panels->ShowPanel("A", PanelShowBehaviour::HIDE_PREVIOUS);
    GameObject* second = Top().PanelInstance;
    // The first copy is in use and therefore not in the pool, so the manager has to create
    // another.
    EXPECT_NE(first, second);
    EXPECT_EQ(panels->GetAmountPanelsInQueue(), 2);

    panels->HideLastPanel();
    panels->HideLastPanel();
    EXPECT_EQ(panels->pooledObjects().size(), 2u);
    panels->ShowPanel("A", PanelShowBehaviour::HIDE_PREVIOUS);
    // Closing runs from the top down, so the second copy enters the pool before the first. The
    // search returns the earliest match for the id, which is the second copy.
    EXPECT_EQ(Top().PanelInstance.Get(), second);  // the first one pooled
}

TEST_F(PanelManagerTest, AnUnknownIdWarnsAndLeavesTheStackAlone) {
    panels->ShowPanel("A", PanelShowBehaviour::HIDE_PREVIOUS);
    engine::Log::Clear();
    panels->ShowPanel("Nope", PanelShowBehaviour::HIDE_PREVIOUS);
    EXPECT_EQ(panels->GetAmountPanelsInQueue(), 1);
    // The lookup has to fail before HIDE_PREVIOUS takes effect, otherwise the current panel would
    // be hidden with nothing shown in its place.
    EXPECT_TRUE(Top().PanelInstance->activeSelf());
    EXPECT_TRUE(engine::Log::Contains("Trying to use panelId = Nope, but this is not found in the ObjectPool"));
    EXPECT_EQ(panels->GetObjectFromPool("PanelA"), nullptr);  // templates answer to their panel id only

    panels->HideLastPanel();
    panels->HideLastPanel();  // an empty stack: nothing happens
    EXPECT_EQ(panels->GetAmountPanelsInQueue(), 0);
}

TEST_F(PanelManagerTest, PanelButtonsOpenAndCloseWithTheirSoundsEventsAndHints) {
    MakeServices();
    SoundsManager* sounds = MakeSounds();
    Step(1);  // the buttons attach their taps
    int refreshes = 0;
    auto subscription = MainMenu::onUpdateCoins.Subscribe([&] { ++refreshes; });

    Tap("Canvas/OpenSkins");
    EXPECT_EQ(Top().PanelId, "CharSelection");
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(Events(), std::vector<std::string>{"SkinOpened"});
    EXPECT_EQ(Started(), std::vector<std::string>{"Sounds/click"});
    // A quarter of a second is enough for the hint that the opening button scheduled.
    StepFor(0.25);
    EXPECT_TRUE(HintShown(0));

    // Counting just this clip keeps the button clicks, which may still be audible, out of the
    // result.
    auto looping = [] {
        auto playing = Playing();
        return std::count(playing.begin(), playing.end(), "Sounds/matchingSound");
    };
    // The loop is started while the panel is open, so its silence afterwards can be put down to
    // the closing button.
    sounds->PlayTheSound(soundType::matchingSound, true);
    ASSERT_EQ(looping(), 1);
    Tap("Canvas/CloseSkins");
    EXPECT_FALSE(panels->AnyPanelShowing());
    // Closing sends no refresh, so the count is still the one from opening.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"SkinOpened", "SkinClosed"}));
    EXPECT_EQ(looping(), 0);
    // Closing hides the current hint at once; the next one follows after its delay, as the check
    // below shows.
    EXPECT_FALSE(HintShown(0));
    StepFor(0.25);
    EXPECT_TRUE(HintShown(1));

    // The matching panel hides the hints and leaves the next one to the matching itself.
    Tap("Canvas/OpenMatching");
    EXPECT_FALSE(HintShown(1));
    // A full second is four times the wait that was enough for the earlier hints, so a scheduled
    // one would have had time to run.
    StepFor(1);
    EXPECT_FALSE(HintShown(0));
    EXPECT_FALSE(HintShown(1));
    // The index equals the number of hints shown so far, so opening the matching panel has not
    // advanced it.
    EXPECT_EQ(TutorialHandler::Instance()->indexer, 2);
    subscription.Disconnect();
}

}  // namespace
