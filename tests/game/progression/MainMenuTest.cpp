/*
 * Checks the main menu across visits: the gem gift, the privacy notice, the tutorial hints, the
 * city progress, the move to the round and the skin highlights. StartMenu loads the scene and runs
 * one frame, so values the start should see must be stored before it. City progress is driven by
 * redraws: the TrophiesSlider display moves the menu to the next city once enough trophies are
 * stored, then the slider, label, cities and groups show the new state. Values stored later count
 * from the next CallBackEvents.
 */
#include "game/progression/MainMenu.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/progression/MenuFixture.h"

using engine::GameObject;
using engine::Runtime;

namespace {

/// A main menu of three cities: slider, trophy and gem displays, two tutorial hints and the
/// privacy notice, each city with its picture and its group.
const char* const kMenuScene = R"({"objects": [
  {"name": "Canvas", "components": [
     {"type": "Canvas"},
     {"type": "MainMenu", "trophiesSlider": "Canvas/Slider",
      "nextCity": ["Canvas/Cities/C0", "Canvas/Cities/C1", "Canvas/Cities/C2"],
      "nextItems": ["Canvas/Groups/G0", "Canvas/Groups/G1", "Canvas/Groups/G2"],
      "privacyPanel": "Canvas/Privacy"}],
   "children": [
     {"name": "Slider", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
     {"name": "Progress", "components": [{"type": "RectTransform"}, {"type": "Text"},
                                         {"type": "CoinsUpdater", "_economyType": "TrophiesSlider"}]},
     {"name": "Gems", "components": [{"type": "RectTransform"}, {"type": "Text"},
                                     {"type": "CoinsUpdater", "_economyType": "gems"}]},
     {"name": "Cities", "children": [{"name": "C0"}, {"name": "C1"}, {"name": "C2"}]},
     {"name": "Groups", "children": [{"name": "G0"}, {"name": "G1"}, {"name": "G2"}]},
     {"name": "Hints", "components": [{"type": "TutorialHandler", "tutorialObj": ["Canvas/Hints/H0", "Canvas/Hints/H1"]}],
      "children": [{"name": "H0", "active": false}, {"name": "H1", "active": false}]},
     {"name": "Privacy", "active": false}
   ]}
]})";

class MainMenuTest : public MenuFixture {
protected:
    /// Loads the menu scene and runs its first frame (the menu starts).
    MainMenu* StartMenu() {
        // Calling this again loads the scene afresh while the stored preferences stay, which is
        // how tests play a later visit. EXPECT is used because ASSERT needs a function that
        // returns void.
        EXPECT_TRUE(LoadScene("MenuFixture", kMenuScene));
        // The hub has to exist before the first frame, when the menu sends its start event. It
        // keeps working across later loads, so it is made once per test.
        if (!services_) services_ = MakeServices();
        Step(1);
        return MainMenu::Instance();
    }
    // Includes inactive objects because the notice, the hints and the unselected cities are looked
    // up while switched off.
    static GameObject* Find(const std::string& path) { return Runtime::FindIncludingInactive(path); }
    static std::string Label(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->text(); }
    static engine::Slider* TrophySlider() { return Find("Canvas/Slider")->GetComponent<engine::Slider>(); }
    static bool HintShown(int i) { return Find("Canvas/Hints/H" + std::to_string(i))->activeSelf(); }
    /// Which entries of a per-city list are active, as "C0" style names.
    static std::vector<std::string> Shown(const std::string& parent) {
        std::vector<std::string> out;
        // Keeps the scene's child order, so comparing with a one-entry list proves that exactly
        // that child is active.
        for (const auto& child : Find(parent)->children())
            if (child->activeSelf()) out.push_back(child->name());
        return out;
    }

    RemoteValues* services_ = nullptr;
};

TEST_F(MainMenuTest, FirstStartGivesFiftyGemsShowsTheNoticeAndHoldsTheHintsUntilItIsAccepted) {
    StartMenu();
    EXPECT_EQ(PlayerPrefsManager::gemsCount(), 50);
    // The label already reads 50, so a redraw follows the gift within the first frame.
    EXPECT_EQ(Label("Canvas/Gems"), "50");
    EXPECT_EQ(Label("Canvas/Progress"), "0/7");
    EXPECT_FLOAT_EQ(TrophySlider()->maxValue(), 7);
    EXPECT_FLOAT_EQ(TrophySlider()->value(), 0);
    EXPECT_EQ(Shown("Canvas/Cities"), std::vector<std::string>{"C0"});
    EXPECT_EQ(Shown("Canvas/Groups"), std::vector<std::string>{"G0"});
    // The digit is the number of games played: 0 here, and 4 on the later visit.
    EXPECT_EQ(Events(), std::vector<std::string>{"R0Game_Start"});
    EXPECT_TRUE(Find("Canvas/Privacy")->activeSelf());

    // Two seconds is far beyond the hint's 0.3 s delay, so only the open notice can be holding the
    // hint back.
    StepFor(2);
    EXPECT_FALSE(HintShown(0));

    MainMenu::Instance()->AcceptPrivacyPolicy();
    EXPECT_FALSE(Find("Canvas/Privacy")->activeSelf());
    EXPECT_EQ(PlayerPrefsManager::privacyOpener(), 3);
    // The delay counts from the acceptance, not from the menu's start: the hint is still off after
    // 0.25 s and on by 0.35 s.
    StepFor(0.25);
    EXPECT_FALSE(HintShown(0));
    StepFor(0.1);
    EXPECT_TRUE(HintShown(0));

    // The next visit remembers the acceptance: no notice, the first hint after 0.3 s.
    PlayerPrefsManager::TotalGames(4);
    // Drops the first visit's event. StartMenu clears the recorder only when it creates the hub,
    // which it will not do again.
    sdk::AnalyticsRecorder::Clear();
    StartMenu();
    EXPECT_FALSE(Find("Canvas/Privacy")->activeSelf());
    EXPECT_EQ(PlayerPrefsManager::privacyOpener(), 3);
    EXPECT_EQ(Events(), std::vector<std::string>{"R4Game_Start"});
    StepFor(0.35);
    EXPECT_TRUE(HintShown(0));
}

TEST_F(MainMenuTest, OnlyAnEmptyOrNegativeGemCountIsToppedUpByFifty) {
    // The gift is added to the count and does not replace it: -10 becomes 40 and 0 becomes 50,
    // while a single gem is enough to get nothing.
    for (auto [stored, shown] : std::vector<std::pair<int, int>>{{-10, 40}, {0, 50}, {1, 1}, {75, 75}}) {
        SCOPED_TRACE(stored);
        PlayerPrefsManager::gemsCount(stored);
        StartMenu();
        EXPECT_EQ(PlayerPrefsManager::gemsCount(), shown);
        EXPECT_EQ(Label("Canvas/Gems"), std::to_string(shown));
    }
}

TEST_F(MainMenuTest, ReachingTheRequirementMovesOnOneCityDoublesTheRequirementAndDropsTheSurplus) {
    // The first three numbers are stored before the start and the next three are expected after
    // it; the label is left over nextRequired.
    struct Case {
        int required, gained, city;
        int nextCity, nextRequired, left;
        std::string label;
    };
    // In the 5 and 25 row, 25 would cover both 5 and the following 10, yet the city moves only
    // from 1 to 2 and the count drops to 0. In the last row, doubling 1879048192 gives 3758096384,
    // more than an int holds, so the requirement stops at INT_MAX.
    const std::vector<Case> cases = {
        {7, 6, 1, 1, 7, 6, "6/7"},          // not there yet
        {7, 7, 0, 1, 14, 0, "0/14"},        // exactly there
        {7, 10, 0, 1, 14, 0, "0/14"},       // three surplus trophies are lost
        {5, 25, 1, 2, 10, 0, "0/10"},       // one city per redraw, however many are gained
        {14, 14, 2, 0, 28, 0, "0/28"},      // the last city leads back to the first
        {1879048192, 1879048192, 0, 1, INT_MAX, 0, "0/2147483647"},  // the requirement stops growing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + " from city " + std::to_string(c.city));
        // All three values are stored before the menu starts, because its first redraw already
        // decides on the advance.
        PlayerPrefsManager::requiredTrophies(c.required);
        PlayerPrefsManager::currentTrophies(c.gained);
        PlayerPrefsManager::currentCity(c.city);
        StartMenu();
        EXPECT_EQ(PlayerPrefsManager::currentCity(), c.nextCity);
        EXPECT_EQ(PlayerPrefsManager::requiredTrophies(), c.nextRequired);
        EXPECT_EQ(PlayerPrefsManager::currentTrophies(), c.left);
        // The display that drove the advance shows the new city's figures, not the old ones.
        EXPECT_EQ(Label("Canvas/Progress"), c.label);
        // The slider works in floats, so the expected value is converted the same way; INT_MAX is
        // not exact as a float and rounds up to 2147483648.
        EXPECT_FLOAT_EQ(TrophySlider()->maxValue(), static_cast<float>(c.nextRequired));
        EXPECT_FLOAT_EQ(TrophySlider()->value(), static_cast<float>(c.left));
        const std::string n = std::to_string(c.nextCity);
        EXPECT_EQ(Shown("Canvas/Cities"), std::vector<std::string>{"C" + n});
        EXPECT_EQ(Shown("Canvas/Groups"), std::vector<std::string>{"G" + n});

        // Another redraw changes nothing more.
        MainMenu::CallBackEvents();
        // A repeat cannot advance again, because the count left over is below the requirement: 0
        // of 14 after a move, or still 6 of 7 in the first row.
        EXPECT_EQ(PlayerPrefsManager::currentCity(), c.nextCity);
        EXPECT_EQ(PlayerPrefsManager::requiredTrophies(), c.nextRequired);
    }
}

TEST_F(MainMenuTest, TrophiesWonLaterAdvanceTheCityAtTheNextRefresh) {
    StartMenu();
    // A fresh store requires 7, so this reaches the goal exactly, but the city moves only when the
    // refresh below redraws the progress display.
    PlayerPrefsManager::currentTrophies(7);
    MainMenu::CallBackEvents();
    EXPECT_EQ(PlayerPrefsManager::currentCity(), 1);
    EXPECT_EQ(Label("Canvas/Progress"), "0/14");
    EXPECT_EQ(Shown("Canvas/Cities"), std::vector<std::string>{"C1"});
}

TEST_F(MainMenuTest, CallBackEventsWithoutSubscribersDoesNothing) {
    // No menu scene is loaded here, so the event starts with no listeners and the first call has
    // nobody to reach.
    EXPECT_EQ(MainMenu::onUpdateCoins.SubscriberCount(), 0u);
    MainMenu::CallBackEvents();
    int raised = 0;
    auto subscription = MainMenu::onUpdateCoins.Subscribe([&] { ++raised; });
    MainMenu::CallBackEvents();
    // The event is static and the callback refers to a local variable, so the link has to be cut
    // before the test returns.
    subscription.Disconnect();
    EXPECT_EQ(raised, 1);
}

TEST_F(MainMenuTest, GamePlaySceneLoadsTheRoundOneSecondLater) {
    StartMenu();
    MainMenu::Instance()->GamePlayScene();
    // The two waits bracket the one-second delay: about 57 frames reach 0.95 s with the menu still
    // active, and 6 more reach 1.05 s.
    StepFor(0.95);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuFixture");
    StepFor(0.1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GamePlayScene");
    // The round scene has no menu, so the instance must have been cleared along with the old
    // scene.
    EXPECT_EQ(MainMenu::Instance(), nullptr);
}

TEST_F(MainMenuTest, SkinHighlightsAreCollectedOnceBelowTheMenuAndFollowTheStoredSkin) {
    // Three skin choices under the menu (one inside an inactive group) and one outside it.
    ASSERT_TRUE(LoadScene("SkinFixture", R"({"objects": [
      {"name": "Menu", "components": [{"type": "MainMenu"}], "children": [
        {"name": "Skins", "children": [
          {"name": "S0", "components": [{"type": "SkinInfo", "id": 0}], "children": [{"name": "Glow"}]},
          {"name": "S1", "components": [{"type": "SkinInfo", "id": 1}], "children": [{"name": "Glow"}]},
          {"name": "More", "active": false, "children": [
            {"name": "S2", "components": [{"type": "SkinInfo", "id": 5}], "children": [{"name": "Glow"}]}]}]}]},
      {"name": "Elsewhere", "components": [{"type": "SkinInfo", "id": 4}], "children": [{"name": "Glow"}]}
    ]})"));
    // Stored before the first frame, since the highlights are lit as the skin choices start.
    PlayerPrefsManager::PlayerSkin(1);
    Step(1);  // the skin choices start and ask for the highlights
    MainMenu* menu = MainMenu::Instance();
    // The search covers inactive groups but stays below the menu, so S2 counts and Elsewhere does
    // not. ASSERT protects the index used next.
    ASSERT_EQ(menu->skinInfoObj.size(), 3u);
    EXPECT_EQ(menu->skinInfoObj[2]->Path(), "Menu/Skins/More/S2/Glow");
    // Reads each highlight's own active flag, so S2's counts even though the group above it is
    // switched off.
    auto lit = [] {
        std::vector<std::string> out;
        for (const char* path : {"Menu/Skins/S0/Glow", "Menu/Skins/S1/Glow", "Menu/Skins/More/S2/Glow"})
            if (Find(path)->activeSelf()) out.push_back(path);
        return out;
    };
    EXPECT_EQ(lit(), std::vector<std::string>{"Menu/Skins/S1/Glow"});

    PlayerPrefsManager::PlayerSkin(2);
    menu->updateGlowPosition();  // already built: nothing moves
    EXPECT_EQ(lit(), std::vector<std::string>{"Menu/Skins/S1/Glow"});
    // Lighting is a separate step from building the list. S2 has id 5 yet lights up for skin 2, so
    // the place in the list decides and not the id.
    menu->updateGlowImage();
    EXPECT_EQ(lit(), std::vector<std::string>{"Menu/Skins/More/S2/Glow"});
    // Still three entries, so the second updateGlowPosition call did not append the same
    // highlights again.
    EXPECT_EQ(menu->skinInfoObj.size(), 3u);
}

}  // namespace
