/*
 * Plays the versus screen through once on a scripted clock, from switching it on to the gameplay
 * scene being active. The scene is written as JSON with the screen and its parts inactive, so
 * nothing shows until the test switches the screen on. The game count, both names and the rival's
 * picture number are stored first, and each later wait adds to one running time against which the
 * shown parts are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/MatchMaking.h"
#include "game/progression/VSScreenHandler.h"
#include "game/progression/MainMenu.h"
#include "game/progression/MenuFixture.h"
#include "game/state/PlayerPrefsManager.h"

using engine::GameObject;
using engine::Runtime;

namespace {

/// A main menu holding a versus screen whose name plates carry value displays.
const char* const kVersusScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "MainMenu"}], "children": [
    {"name": "VS", "active": false, "components": [
       {"type": "VSScreenHandler", "playerName": "Canvas/VS/PlayerName", "enemyName": "Canvas/VS/EnemyName",
        "VsText": "Canvas/VS/VsText", "vs1": "Canvas/VS/Vs1", "vs2": "Canvas/VS/Vs2"}],
     "children": [
       {"name": "Vs1", "active": false},
       {"name": "Vs2", "active": false, "children": [
         {"name": "Avatar", "components": [{"type": "Image"}, {"type": "CoinsUpdater", "_economyType": "EnemyAvatar"}]}]},
       {"name": "PlayerName", "active": false, "components": [{"type": "Text"}, {"type": "CoinsUpdater", "_economyType": "playerName"}]},
       {"name": "EnemyName", "active": false, "components": [{"type": "Text"}, {"type": "CoinsUpdater", "_economyType": "EnemyName"}]},
       {"name": "VsText", "active": false}]}]}
]})";

class VersusScreenTest : public MenuFixture {
protected:
    static GameObject* Find(const std::string& path) { return Runtime::FindIncludingInactive(path); }
    /// The versus screen's parts that are shown, by name.
    static std::vector<std::string> Shown() {
        std::vector<std::string> out;
        // Children come in hierarchy order, so the expected lists follow the scene text and not
        // the order of the reveal. activeSelf reads a child's own flag, whatever its parents'
        // state.
        for (const auto& child : Find("Canvas/VS")->children())
            if (child->activeSelf()) out.push_back(child->name());
        return out;
    }
};

TEST_F(VersusScreenTest, ThePresentationRevealsBothSidesAndStartsTheRoundAfterFivePointSixSeconds) {
    ASSERT_TRUE(LoadScene("VersusFixture", kVersusScene));
    MakeServices();
    // The stored count of 3 is what gives the R3 in front of Battle_Started below.
    PlayerPrefsManager::TotalGames(3);
    PlayerPrefsManager::playerName("Zoe");
    MatchMaking::enemySelectedName = "Liam";
    MatchMaking::enemySelectedCount = 5;
    WritePictures("Avatar/", 6);
    Step(1);
    // Emptied just before the screen is switched on, so the exact comparison below sees only what
    // is logged from then on.
    sdk::AnalyticsRecorder::Clear();
    Find("Canvas/VS")->SetActive(true);
    Step(1);  // the screen starts
    EXPECT_EQ(Events(), std::vector<std::string>{"R3Battle_Started"});

    using Parts = std::vector<std::string>;
    StepFor(0.2);
    EXPECT_EQ(Shown(), Parts{});
    StepFor(0.1);
    EXPECT_EQ(Shown(), (Parts{"Vs1", "Vs2"}));
    const auto rivalPortrait = Find("Canvas/VS/Vs2/Avatar")->GetComponent<engine::Image>()->sprite();
    ASSERT_TRUE(rivalPortrait && rivalPortrait->picture()) << "the rival's slot shows a portrait from its first frame";
    EXPECT_EQ("Avatar/5", rivalPortrait->picture()->path) << "the rival's, not a placeholder";
    // 0.2 + 0.1 + 0.35 s makes 0.65 s since the start; the next full second brings it to 1.65 s.
    StepFor(0.35);
    EXPECT_EQ(Shown(), (Parts{"Vs1", "Vs2", "PlayerName", "EnemyName"}));
    EXPECT_EQ(Find("Canvas/VS/PlayerName")->GetComponent<engine::Text>()->text(), "Zoe");
    EXPECT_EQ(Find("Canvas/VS/EnemyName")->GetComponent<engine::Text>()->text(), "Liam");
    StepFor(1);
    EXPECT_EQ(Shown(), (Parts{"Vs1", "Vs2", "PlayerName", "EnemyName", "VsText"}));

    // 5.6 s after the start the main menu is asked for the round, which loads 1 s later.
    StepFor(5.6 + 1 - 1.65 - 0.1);
    // 1.65 s and the 4.85 s just stepped make 6.5 s, 0.1 s short of the 6.6 s at which the load is
    // due. The next 0.15 s end at 6.65 s, just past it.
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "VersusFixture");
    StepFor(0.15);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GamePlayScene");
}

}  // namespace
