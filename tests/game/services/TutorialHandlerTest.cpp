/*
 * Checks how TutorialHandler reveals its hints one at a time, each after a delay, and when it
 * marks the tutorial as finished. A call to showNextTutorial schedules a run; the run shows the
 * hint at the current index, hides the one before and notifies the main menu, or stores 1 in
 * tutorialPrefs once the list is used up. Time moves through Step, at 60 steps a second, so waits
 * are given as step counts just past the delay. HideAllTutorials works regardless of the stored
 * state.
 */
#include "game/services/TutorialHandler.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/progression/MainMenu.h"
#include "game/state/PlayerPrefsManager.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Runtime;

namespace {

class TutorialHandlerTest : public EngineTest {
protected:
    /// A handler with `count` hint objects, all laid out hidden.
    TutorialHandler* MakeHandler(int count) {
        GameObject* root = Runtime::ActiveScene()->CreateObject("Tutorial");
        auto* handler = root->AddComponent<TutorialHandler>();
        for (int i = 0; i < count; ++i) {
            GameObject* hint = Runtime::ActiveScene()->CreateObject("Hint" + std::to_string(i), root);
            hint->SetActive(false);
            handler->tutorialObj.emplace_back(hint);
            // The fixture keeps its own list so that Visible can report indices; they match the
            // handler's list as long as a test builds one handler with hints.
            hints.push_back(hint);
        }
        return handler;
    }
    /// Which hints are visible, as their indices.
    std::vector<int> Visible() const {
        std::vector<int> out;
        for (size_t i = 0; i < hints.size(); ++i)
            if (hints[i]->activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }

    /// A main menu that exists but never runs (its object stays inactive).
    static void MakeMainMenu() {
        GameObject* menu = Runtime::ActiveScene()->CreateObject("MainMenu");
        menu->SetActive(false);
        // The component's mere presence is enough for the handler to send refreshes, so the menu
        // can stay inactive and needs no set-up.
        menu->AddComponent<MainMenu>();
    }

    std::vector<GameObject*> hints;
};

TEST_F(TutorialHandlerTest, TheNewestHandlerIsTheInstance) {
    TutorialHandler* first = MakeHandler(0);
    EXPECT_EQ(TutorialHandler::Instance(), first);
    TutorialHandler* second = MakeHandler(0);
    EXPECT_EQ(TutorialHandler::Instance(), second);
}

TEST_F(TutorialHandlerTest, EachScheduledRunShowsTheNextHintAfterItsDelayAndRefreshesTheMainMenu) {
    TutorialHandler* handler = MakeHandler(3);
    MakeMainMenu();
    int refreshes = 0;
    // The callback captures a local variable by reference, so it is disconnected before the test
    // ends.
    auto subscription = MainMenu::onUpdateCoins.Subscribe([&] { ++refreshes; });

    handler->showNextTutorial(0.3f);
    Step(15);  // 0.25 s
    EXPECT_TRUE(Visible().empty());
    // Twenty steps in total make about 0.33 s, past the 0.3 s delay.
    Step(5);
    EXPECT_EQ(Visible(), std::vector<int>{0});
    EXPECT_EQ(refreshes, 1);

    // Two quick calls: two consecutive hints, the second replacing the first.
    handler->showNextTutorial(0.2f);
    handler->showNextTutorial(0.2f);
    // Thirteen steps are about 0.217 s, enough for both 0.2 s runs. They show hints 1 and 2 in
    // turn, taking the index from 1 to 3 and the refreshes from 1 to 3.
    Step(13);
    EXPECT_EQ(Visible(), std::vector<int>{2});
    EXPECT_EQ(handler->indexer, 3);
    EXPECT_EQ(refreshes, 3);
    // Showing the last hint does not finish the tutorial; the next run finds the list exhausted
    // and does that.
    EXPECT_EQ(PlayerPrefsManager::tutorialPrefs(), 0);

    // The list is used up: the next run ends the tutorial and leaves the last hint alone.
    handler->showNextTutorial(0.2f);
    Step(13);
    EXPECT_EQ(PlayerPrefsManager::tutorialPrefs(), 1);
    EXPECT_EQ(Visible(), std::vector<int>{2});
    // The finishing run sends no refresh, so the count stays at 3.
    EXPECT_EQ(refreshes, 3);
    subscription.Disconnect();
}

TEST_F(TutorialHandlerTest, AnEmptyListEndsTheTutorialAtItsFirstRun) {
    TutorialHandler* handler = MakeHandler(0);
    handler->showNextTutorial(0.2f);
    Step(13);
    EXPECT_EQ(PlayerPrefsManager::tutorialPrefs(), 1);
    handler->showNextTutorial(0.2f);
    Step(13);
    EXPECT_EQ(PlayerPrefsManager::tutorialPrefs(), 1) << "nothing more is scheduled once it is over";
}

TEST_F(TutorialHandlerTest, AFinishedTutorialShowsNothingEvenFromARunScheduledBeforeItEndedButHideStillHides) {
    TutorialHandler* handler = MakeHandler(2);
    PlayerPrefsManager::tutorialPrefs(1);
    handler->showNextTutorial(0.2f);
    Step(30);
    EXPECT_TRUE(Visible().empty());

    // The hint is shown by hand, because a finished tutorial would not show one and the hide call
    // needs something to hide.
    hints[1]->SetActive(true);
    int refreshes = 0;
    auto subscription = MainMenu::onUpdateCoins.Subscribe([&] { ++refreshes; });
    handler->HideAllTutorials();
    EXPECT_TRUE(Visible().empty());
    EXPECT_EQ(refreshes, 0) << "no main menu in this scene";
    MakeMainMenu();
    handler->HideAllTutorials();
    EXPECT_EQ(refreshes, 1);
    subscription.Disconnect();

    // Scheduled while running, ended before it ran (the make-up toggle): nothing comes back.
    PlayerPrefsManager::tutorialPrefs(0);
    handler->HideAllTutorials();
    handler->showNextTutorial(0.2f);
    // The flag changes after scheduling but before the 0.2 s are over, so the run itself has to
    // check it again when it fires.
    PlayerPrefsManager::tutorialPrefs(1);
    Step(13);
    EXPECT_TRUE(Visible().empty());
    // The index has not moved, so a suppressed run does not use up a hint.
    EXPECT_EQ(handler->indexer, 0);
    EXPECT_EQ(PlayerPrefsManager::tutorialPrefs(), 1);
}

TEST_F(TutorialHandlerTest, PendingRunsDieWithTheirHandler) {
    // With an empty list, a run that fired would store 1. The 0 at the end therefore proves that
    // the pending run was dropped along with its object.
    TutorialHandler* handler = MakeHandler(0);
    handler->showNextTutorial(0.2f);
    Runtime::Destroy(handler->gameObject());
    Step(20);
    EXPECT_EQ(PlayerPrefsManager::tutorialPrefs(), 0);
}

}  // namespace
