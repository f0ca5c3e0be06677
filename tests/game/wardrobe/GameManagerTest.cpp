/*
 * Drives a whole wardrobe round from the outside: a round is built from a scene file, run frame by
 * frame, and judged by stored preferences, static GameManager state, shown objects and the
 * recorded sounds, haptics and analytics. State that the start has to clear is dirtied between
 * Build and the first Step, and objects added by hand come after Build, which replaces the active
 * scene. The last tests add a main menu scene and follow a back button through a scene change.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/TweenAnimation.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/wardrobe/AdsCallingHelper.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/wardrobe/RoundFixture.h"

namespace {

using engine::Runtime;

class GameManagerTest : public RoundFixture {
protected:
    static std::vector<int> Order(const ItemInfoForUnlock& category) {
        std::vector<int> order;
        for (const ItemData& item : category.itemsInfo) order.push_back(item.prefsID);
        return order;
    }
    std::vector<bool> CategoryButtonsShown(int count) {
        std::vector<bool> shown;
        for (int i = 0; i < count; ++i) shown.push_back(Find("Canvas/Bar/Content/Cat" + std::to_string(i))->activeSelf());
        return shown;
    }
};

TEST_F(GameManagerTest, AFreshInstallIsUnlockedBeforeTheFirstFrameAndTheRoundStartsClean) {
    Build({{"Hats", 3}, {"Wigs", 2}});
    // Loading the scene enabled the controller: every key is written before anything runs.
    for (const char* key : {"Hats0", "Hats1", "Hats2", "Wigs0", "Wigs1"}) EXPECT_EQ(1, PlayerPrefsManager::GetInt(key)) << key;
    // Three items give Hats0 to Hats2, so the next key must still read 0.
    EXPECT_EQ(0, PlayerPrefsManager::GetInt("Hats3"));

    // Dirties what the start must reset, plus DressID, which it must keep; on a fresh state the
    // checks after the step would prove nothing.
    Category(0).isShuffeled = true;
    Category(1).itemsInfo[1].isClicked = true;
    GameManager::currentItemInfo = Asset(1);
    GameManager::DressID = 1;
    int refreshes = 0;
    auto subscription = GameManager::onUpdateCoins.Subscribe([&refreshes] { ++refreshes; });

    Step();
    subscription.Disconnect();
    EXPECT_EQ(1, refreshes);
    EXPECT_EQ(1, manager->methodInvocationCount);
    EXPECT_EQ(nullptr, GameManager::currentItemInfo);
    EXPECT_EQ(1, GameManager::DressID) << "the open category is kept from the last round";
    EXPECT_FALSE(Category(0).isShuffeled);
    EXPECT_FALSE(Category(1).itemsInfo[1].isClicked);
    EXPECT_TRUE(Find("Titles/T0")->activeSelf());
    for (int t = 1; t < 6; ++t) EXPECT_FALSE(Find("Titles/T" + std::to_string(t))->activeSelf());

    // The first hint comes 1.2 s after the start.
    Step(65);
    // The first step and these 65 make 66, and ten more make 76; at 60 steps a second 1.2 s is
    // step 72, between the two checks.
    EXPECT_FALSE(Find("Tutorial/Hint0")->activeSelf());
    Step(10);
    EXPECT_TRUE(Find("Tutorial/Hint0")->activeSelf());
}

TEST_F(GameManagerTest, TheStoredLocationPicksItsTitle) {
    PlayerPrefsManager::MapAreaCount(4);
    Build({{"Hats", 3}});
    Step();
    for (int t = 0; t < 6; ++t) EXPECT_EQ(t == 4, Find("Titles/T" + std::to_string(t))->activeSelf()) << t;
}

TEST_F(GameManagerTest, OpeningThreeFiveThreeShufflesCategoryThreeOnceAndRefillsThreeTimes) {
    // With the untouched value 0 an opening leaves the items in their laid-out order, as the
    // tutorial test below shows, so there would be no shuffle to check.
    PlayerPrefsManager::tutorialPrefs(1);
    // Category 3 has eight items, so its opening shows 8 + 1 = 9 buttons with the take-off button,
    // and category 5 shows 6 + 1 = 7.
    Build({{"C0", 8}, {"C1", 8}, {"C2", 8}, {"C3", 8}, {"C4", 8}, {"C5", 6}});
    Step();
    std::vector<int> openings;
    auto subscription = GameManager::onDressUp.Subscribe([&openings](int c) { openings.push_back(c); });
    const std::vector<int> laidOut = Order(Category(3));

    Open(3);
    const std::vector<int> firstOrder = Order(Category(3));
    EXPECT_NE(laidOut, firstOrder) << "shuffled at its first opening";
    EXPECT_EQ(9u, ShownButtons().size());
    Open(5);
    EXPECT_EQ(7u, ShownButtons().size());
    Open(3);
    subscription.Disconnect();

    EXPECT_EQ((std::vector<int>{3, 5, 3}), openings);
    EXPECT_EQ(3, GameManager::DressID);
    EXPECT_EQ(Asset(3), GameManager::currentItemInfo);
    EXPECT_EQ(firstOrder, Order(Category(3))) << "not shuffled again in the same round";
    EXPECT_EQ(9u, ShownButtons().size());
    EXPECT_EQ(3, std::count(Haptics::Requests().begin(), Haptics::Requests().end(), HapticTypes::MediumImpact))
        << "one medium haptic per opening";
}

TEST_F(GameManagerTest, DuringTheTutorialAnOpenedCategoryKeepsItsOrderForTheWholeRound) {
    Build({{"C0", 8}});
    Step();
    const std::vector<int> laidOut = Order(Category(0));
    // This opening marks the category as shuffled without moving an item, so the second one, with
    // the tutorial value already at 1, finds the mark and leaves the order alone.
    Open(0);
    PlayerPrefsManager::tutorialPrefs(1);
    Open(0);
    EXPECT_EQ(laidOut, Order(Category(0)));
    EXPECT_TRUE(Category(0).isShuffeled);
}

TEST_F(GameManagerTest, TheToggleSwapsPagesLogsTheMakeupEventsAndEndsTheTutorial) {
    PlayerPrefsManager::TotalGames(4);
    std::vector<TestCategory> eleven;
    // Eleven categories fill both pages of the bar: buttons 0 to 6 belong to the first page, 7 to
    // 10 to the makeup page.
    for (int c = 0; c < 11; ++c) eleven.push_back({"K" + std::to_string(c), 1});
    Build(eleven, 18, true);
    // Has to follow Build, which swaps in a new active scene and would drop the services object.
    AddAnalytics();
    Step();
    Open(0);
    auto* bar = Find("Canvas/Bar");
    auto* content = Find("Canvas/Bar/Content")->GetComponent<engine::RectTransform>();
    // Scrolled away on purpose, so that the return to 0, 0 checked below must come from the
    // toggle.
    content->anchoredPosition({-300, 0});
    engine::Audio::Recorder().Clear();
    sdk::AnalyticsRecorder::Clear();

    manager->ToggleButtonStates();
    // The start counts as 1, so the first toggle makes 2 and shows the makeup page; the second
    // makes 3 and goes back.
    EXPECT_EQ(2, manager->methodInvocationCount);
    EXPECT_EQ((std::vector<std::string>{"R4Makeup_click"}), EventsLogged());
    EXPECT_EQ((std::vector<bool>{false, false, false, false, false, false, false, true, true, true, true}),
              CategoryButtonsShown(11));
    EXPECT_EQ(1, PlayerPrefsManager::tutorialPrefs());
    EXPECT_FALSE(Find("Canvas/Grid")->activeSelf());
    EXPECT_FALSE(Find("Canvas/MakeUp")->activeSelf());
    EXPECT_TRUE(Find("Canvas/DressUp")->activeSelf());
    EXPECT_EQ("CharacterMove1", Find("Character")->GetComponent<engine::Animator>()->CurrentStateName());
    EXPECT_EQ((engine::Vector2{0, 0}), content->anchoredPosition());
    EXPECT_TRUE(bar->GetComponent<engine::TweenAnimation>()->IsPlaying());
    EXPECT_EQ((std::vector<std::string>{"Sounds/click"}), SoundsPlayed());

    // EventsLogged returns the whole list since the last clear, so the click event has to go
    // before the exit event can be checked on its own.
    sdk::AnalyticsRecorder::Clear();
    manager->ToggleButtonStates();
    EXPECT_EQ(3, manager->methodInvocationCount);
    EXPECT_EQ((std::vector<std::string>{"R4Makeup_click_Exit"}), EventsLogged());
    EXPECT_EQ((std::vector<bool>{true, true, true, true, true, true, true, false, false, false, false}),
              CategoryButtonsShown(11));
    EXPECT_EQ(2, PlayerPrefsManager::tutorialPrefs());
    EXPECT_TRUE(Find("Canvas/MakeUp")->activeSelf());
    EXPECT_FALSE(Find("Canvas/DressUp")->activeSelf());
    EXPECT_EQ("CharacterMove2", Find("Character")->GetComponent<engine::Animator>()->CurrentStateName());
}

TEST_F(GameManagerTest, WithFewerThanEightCategoryButtonsTheMakeupPageIsEmpty) {
    Build({{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}, {"E", 1}});
    Step();
    manager->ToggleButtonStates();
    // The makeup page begins at index 7 and five buttons end at index 4, so nothing is left to
    // show.
    EXPECT_EQ((std::vector<bool>{false, false, false, false, false}), CategoryButtonsShown(5));
    manager->ToggleButtonStates();
    EXPECT_EQ((std::vector<bool>{true, true, true, true, true}), CategoryButtonsShown(5));
}

TEST_F(GameManagerTest, ThePageSwitchAndTheOpeningForgetTheItemLastPutOn) {
    Build({{"Hats", 3}});
    Step();
    Open(0);
    GameManager::ChangeDressUpItems(2);
    // Item numbers start at 1 because 0 takes the outfit off, so number 2 is itemsInfo[1].
    ASSERT_EQ(&Category(0).itemsInfo[1], GameManager::currentItemData);
    manager->ToggleButtonStates();
    EXPECT_EQ(nullptr, GameManager::currentItemData);
    GameManager::ChangeDressUpItems(1);
    manager->PreviewResult();
    EXPECT_EQ(nullptr, GameManager::currentItemData);
}

// Adds a main menu to go to. Its scene file and the build list are in place before a test presses
// the button. MakeBackButton needs a built round, because it adds the button to whatever scene is
// active.
class BackButtonTest : public GameManagerTest {
protected:
    void SetUp() override {
        GameManagerTest::SetUp();
        WriteContent("scenes/MainMenu.json", R"({"objects": [{"name": "Menu"}]})");
        engine::SceneLoader::InstallAsSceneFactory();
        engine::SceneManager::SetBuildList({"Splash", "MainMenu", "Round"});
    }
    engine::Button* MakeBackButton() {
        engine::GameObject* back = Runtime::ActiveScene()->CreateObject("Back");
        auto* button = back->AddComponent<engine::Button>();
        back->AddComponent<AdsCallingHelper>()->currentCheck = callingChecks::check4;
        return button;
    }
};

TEST_F(BackButtonTest, LeavesForTheMainMenuOnceTheTutorialIsOver) {
    PlayerPrefsManager::TotalGames(2);
    Build({{"Hats", 3}});
    AddAnalytics();
    engine::Button* back = MakeBackButton();
    Step();

    // While the first-time tutorial runs the marked action stays off.
    back->onClick.Invoke();
    EXPECT_TRUE(EventsLogged().empty());
    EXPECT_EQ(0u, engine::SceneManager::PendingLoads());

    PlayerPrefsManager::tutorialPrefs(1);
    back->onClick.Invoke();
    EXPECT_EQ((std::vector<std::string>{"Back_button_Click"}), EventsLogged());
    // The load is only queued here; the round stays the active scene until the next step carries
    // it out.
    EXPECT_EQ(1u, engine::SceneManager::PendingLoads());
    Step();
    EXPECT_EQ("MainMenu", engine::SceneManager::ActiveSceneName());
    EXPECT_EQ(2, PlayerPrefsManager::TotalGames());
}

TEST_F(BackButtonTest, OtherMarksOnlyRunTheDesignersOwnActions) {
    // With the tutorial value past 0, a missing load must be due to the mark check2 and not to the
    // tutorial block seen in the test above.
    PlayerPrefsManager::tutorialPrefs(1);
    Build({{"Hats", 3}});
    AddAnalytics();
    engine::Button* back = MakeBackButton();
    back->GetComponent<AdsCallingHelper>()->currentCheck = callingChecks::check2;
    int own = 0;
    auto listening1 = back->onClick.AddListener([&own] { ++own; });
    Step();
    back->onClick.Invoke();
    EXPECT_EQ(1, own);
    EXPECT_TRUE(EventsLogged().empty());
    EXPECT_EQ(0u, engine::SceneManager::PendingLoads());
}

}  // namespace
