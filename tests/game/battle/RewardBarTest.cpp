/*
 * Checks the bar on the result panels, where a marker picks a multiplier of the reward, and the
 * payment when a panel is closed. The setup writes a scene as JSON, loads it, then adds the
 * services and the ad controller to it. A test sets the static reward, shows a panel, raises the
 * matching result event and places the marker by hand; the contacts with the zones then rewrite
 * the claim label.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/platform/Input.h"
#include "engine/ui/Text.h"
#include "game/battle/ImageMovement.h"
#include "game/battle/UIHandler.h"
#include "game/placements/AdNetworkController.h"
#include "game/placements/AdsTestSupport.h"
#include "game/services/RemoteValues.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/state/RoundState.h"
#include "game/wardrobe/GameManager.h"
#include "sdk/analytics/AnalyticsRecorder.h"

namespace {

using Json = nlohmann::ordered_json;

/// Two result panels (inactive) under a canvas, each with a trophy display, a gem label, a bar
/// of the seven zones 100 units apart on x (plus two decoys: a tagged zone of another name at
/// x = 900 and an untagged "Arrow (4)" at x = 1000), a marker with ImageMovement at x = -200,
/// the multiplier label inside its claim button and a close button; a GameManager, the services
/// hub, an ad network controller with a rewarded ad loaded, and a main menu scene to return to.
class RewardBarTest : public AdsTest {
protected:
    // The order matters: the ad settings are written before the controller that uses them is
    // created, the scene files before the load, and the two service objects after it, because they
    // are added to the active scene.
    void SetUp() override {
        AdsTest::SetUp();
        WriteAdSettings();
        engine::Screen::SetSize(1080, 1920);
        // The two events and the round state are static, so subscribers or results left by an
        // earlier test in the same process would reach this one. The teardown clears them again.
        UIHandler::OnGameWin.Clear();
        UIHandler::OnGameLose.Clear();
        RoundState::Reset();

        auto rect = [](Json at, Json size) {
            return Json{{"type", "RectTransform"}, {"anchoredPosition", at}, {"sizeDelta", size}};
        };
        // A zone is 98 wide while zones stand 100 apart, so a gap of 2 lies between neighbours.
        // The 10-wide marker centred on a zone reaches 5 to each side and the next zone begins 51
        // away, so it touches one zone at a time.
        auto zone = [&](const std::string& name, float x, const std::string& tag) {
            return Json{{"name", name},
                        {"tag", tag},
                        {"components", {rect({x, 0}, {100, 100}), {{"type", "BoxCollider2D"}, {"size", {98, 100}}, {"isTrigger", true}}}}};
        };
        // Builds one panel. Both have the same layout, so paths inside a panel differ only in its
        // name.
        auto panel = [&](const std::string& name) {
            Json zones = Json::array();
            // Arrow (1) stands at 0 and Arrow (7) at 600, so Arrow (k) is reached by moving the
            // marker to 100 * (k - 1).
            for (int k = 1; k <= 7; ++k) zones.push_back(zone("Arrow (" + std::to_string(k) + ")", 100.0f * (k - 1), "TagUI"));
            zones.push_back(zone("Arrow (8)", 900, "TagUI"));
            zones.push_back(zone("Arrow (4)", 1000, "Untagged"));
            const std::string root = "Canvas/" + name;
            // At x = -200 the marker's right edge is at -195 and the first zone begins at -49, so
            // a freshly shown panel has no contact and its label keeps the scene's text.
            zones.push_back({{"name", "Marker"},
                             {"components",
                              {rect({-200, 0}, {10, 100}),
                               {{"type", "BoxCollider2D"}, {"size", {10, 100}}, {"isTrigger", true}},
                               {{"type", "ImageMovement"},
                                {"trophiesText", root + "/Trophy/Value"},
                                {"gemsCount", root + "/Gems"},
                                {"multiplierText", root + "/Multiplier/Label"},
                                {"claimButton", root + "/Multiplier"}}}}});
            Json onClick = Json::array();
            // The buttons name their target by path, component and method. Both close and claim
            // lead to the marker, because ImageMovement sits there and not on the panel.
            onClick.push_back({{"target", root + "/Bar/Marker"}, {"component", "ImageMovement"}, {"method", "closeBtn"}});
            Json close = {{"name", "Close"},
                          {"components", Json::array({rect({0, -500}, {300, 120}), Json{{"type", "Image"}},
                                                      Json{{"type", "Button"}, {"onClick", onClick}}})}};
            Json trophy = {{"name", "Trophy"},
                           {"components", Json::array({rect({0, 400}, {200, 100})})},
                           {"children", Json::array({Json{{"name", "Value"},
                                                          {"components", Json::array({rect({0, 0}, {100, 100}), Json{{"type", "Text"}}})}}})}};
            Json children = Json::array();
            children.push_back(trophy);
            children.push_back({{"name", "Gems"}, {"components", Json::array({rect({0, 300}, {200, 100}), Json{{"type", "Text"}}})}});
            Json onClaim = Json::array();
            onClaim.push_back({{"target", root + "/Bar/Marker"}, {"component", "ImageMovement"}, {"method", "claimBtn"}});
            Json label = {{"name", "Label"}, {"components", Json::array({rect({0, 0}, {400, 100}), Json{{"type", "Text"}, {"text", "Get"}}})}};
            children.push_back({{"name", "Multiplier"},
                                {"components", Json::array({rect({0, -200}, {400, 100}), Json{{"type", "Image"}},
                                                            Json{{"type", "Button"}, {"onClick", onClaim}}})},
                                {"children", Json::array({label})}});
            // The bar is shifted by -300, which brings Arrow (4), at 300 inside the bar, to 0 and
            // spreads the seven zones evenly to both sides.
            children.push_back({{"name", "Bar"}, {"components", Json::array({rect({-300, 0}, {100, 100})})}, {"children", zones}});
            children.push_back(close);
            // Panels start inactive so that a test can store the reward and the preferences before
            // ImageMovement wakes up.
            return Json{{"name", name}, {"active", false}, {"components", Json::array({rect({0, 0}, {1080, 1920})})}, {"children", children}};
        };
        Json objects = Json::array();
        // The depth of the braces matters: the inner pair makes a key with its value, the next
        // level an object, and the outermost a list holding that one object. With one level less,
        // components would be an object instead of a list.
        objects.push_back({{"name", "GameManager"}, {"components", {{{"type", "GameManager"}}}}});
        objects.push_back({{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", {panel("WinPanel"), panel("LosePanel")}}});
        WriteContent("scenes/Result.json", Json{{"objects", objects}}.dump(2));
        // Closing a panel loads the main menu, so a scene of that name has to exist; one object is
        // enough.
        WriteContent("scenes/MainMenu.json", R"({"objects": [{"name": "Menu"}]})");
        engine::SceneLoader::InstallAsSceneFactory();
        engine::SceneManager::SetBuildList({"Splash", "MainMenu", "Result"});
        ASSERT_TRUE(engine::SceneManager::LoadScene("Result"));
        engine::Runtime::ActiveScene()->CreateObject("Services")->AddComponent<RemoteValues>();
        engine::Runtime::ActiveScene()->CreateObject("AdNetwork")->AddComponent<AdNetworkController>();
        Settle();
        // The rewarded ad becomes ready while things settle. A fatal failure here keeps the test
        // body from running with half a setup.
        ASSERT_TRUE(AdNetworkController::Instance()->IsRewardedAdReady());
    }
    void TearDown() override {
        UIHandler::OnGameWin.Clear();
        UIHandler::OnGameLose.Clear();
        RoundState::Reset();
        AdsTest::TearDown();
    }

    static engine::GameObject* Find(const std::string& path) { return engine::Runtime::FindIncludingInactive(path); }
    static std::string Text(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->text(); }
    static ImageMovement* Marker(const std::string& panel) {
        return Find("Canvas/" + panel + "/Bar/Marker")->GetComponent<ImageMovement>();
    }
    /// Shows a panel and raises its event, as the end of the result sequence does.
    static void Show(const std::string& panel) {
        // The panel is switched on before the event is raised, because ImageMovement listens only
        // while its panel is active. Raised first, the event would be missed and the labels would
        // stay unset.
        Find("Canvas/" + panel)->SetActive(true);
        if (panel == "WinPanel") UIHandler::OnGameWin.Raise();
        else UIHandler::OnGameLose.Raise();
        Step();
    }
    /// Moves the marker to x (bar units) and lets the contacts run.
    static void MoveMarker(const std::string& panel, float x) {
        Find("Canvas/" + panel + "/Bar/Marker")->transform().localPosition({x, 0, 0});
        Step();
    }
    // Keeps the names of design records in logged order. Other kinds are left out, so a test can
    // state the exact list.
    static std::vector<std::string> EventsLogged() {
        std::vector<std::string> names;
        for (const auto& r : sdk::AnalyticsRecorder::Records("primary"))
            if (r.kind == "design") names.push_back(r.name);
        return names;
    }
};

TEST_F(RewardBarTest, EachZoneShowsItsMultiplierOfTheReward) {
    UIHandler::totalReward = 150;
    Show("WinPanel");
    EXPECT_EQ("Get", Text("Canvas/WinPanel/Multiplier/Label")) << "no zone touched yet";
    // The multipliers rise to 5 at Arrow (4) and fall again on both sides. With a reward of 150
    // the labels run 300, 450, 600, 750, 600, 450, 300.
    const int expected[] = {2, 3, 4, 5, 4, 3, 2};
    for (int k = 0; k < 7; ++k) {
        MoveMarker("WinPanel", 100.0f * k);
        EXPECT_EQ("Get " + std::to_string(expected[k] * 150), Text("Canvas/WinPanel/Multiplier/Label")) << "Arrow (" << k + 1 << ")";
        EXPECT_EQ(expected[k] * 150, Marker("WinPanel")->tempNum);
    }
    // Going back to the middle shows that a zone already touched counts again.
    MoveMarker("WinPanel", 300);
    EXPECT_EQ("Get 750", Text("Canvas/WinPanel/Multiplier/Label"));
}

TEST_F(RewardBarTest, AContactWithTheWrongTagOrNameChangesNothing) {
    UIHandler::totalReward = 100;
    Show("LosePanel");
    // x = 100 is Arrow (2), three times the reward. This gives the label a known value that a
    // decoy could disturb.
    MoveMarker("LosePanel", 100);
    EXPECT_EQ("Get 300", Text("Canvas/LosePanel/Multiplier/Label"));
    // Each decoy fails one condition only: the one at 900 has the right tag but a name without a
    // multiplier, the one at 1000 the right name but the wrong tag. Both tests are therefore
    // needed to leave the label alone.
    for (float decoy : {900.0f, 1000.0f}) {
        MoveMarker("LosePanel", decoy);
        EXPECT_EQ("Get 300", Text("Canvas/LosePanel/Multiplier/Label")) << decoy;
        EXPECT_EQ(300, Marker("LosePanel")->tempNum);
    }
}

TEST_F(RewardBarTest, AWinShowsItsTrophyWhileThePanelItselfStoresNothingHoweverOftenTheMarkerCrosses) {
    // The stored counts start at different values above zero, so that an unwanted increase or a
    // reset would both show.
    PlayerPrefsManager::trophiesCount(6);
    PlayerPrefsManager::currentTrophies(2);
    PlayerPrefsManager::TotalWins(3);
    UIHandler::totalReward = 200;
    Show("WinPanel");
    // The display shows the single trophy of this round, not the stored count of 6.
    EXPECT_EQ("1", Text("Canvas/WinPanel/Trophy/Value"));
    EXPECT_EQ("200", Text("Canvas/WinPanel/Gems"));
    // Three passes over the first, middle and last zone and back outside, so that contacts begin
    // and end repeatedly.
    for (int pass = 0; pass < 3; ++pass)
        for (float x : {0.0f, 300.0f, 600.0f, -200.0f}) MoveMarker("WinPanel", x);
    // The round's trophy, win and gems were stored with the verdict, before the panel.
    EXPECT_EQ(6, PlayerPrefsManager::trophiesCount());
    EXPECT_EQ(2, PlayerPrefsManager::currentTrophies());
    EXPECT_EQ(3, PlayerPrefsManager::TotalWins());
    EXPECT_EQ(0, PlayerPrefsManager::gemsCount());
    EXPECT_EQ(0, Marker("LosePanel")->trophyNum) << "the hidden panel heard nothing";
}

TEST_F(RewardBarTest, ALossHidesTheTrophyDisplay) {
    UIHandler::totalReward = 17;
    Show("LosePanel");
    // The whole Trophy object is hidden, although ImageMovement is given the path of the text
    // inside it. The gems are still written.
    EXPECT_FALSE(Find("Canvas/LosePanel/Trophy")->activeSelf());
    EXPECT_EQ("17", Text("Canvas/LosePanel/Gems"));
}

TEST_F(RewardBarTest, ClosingAnUnpaidRoundPaysExactlyTheRewardLogsTheStoredEventAndLoadsTheMainMenu) {
    PlayerPrefsManager::gemsCount(40);
    // The reward is set directly and no verdict has run, so nothing has been stored for this round
    // and closing has to pay it: 40 + 200 = 240. Paying the label's offer would give 1040.
    UIHandler::totalReward = 200;
    UIHandler::gamePlayEvent = "Win Replayed";
    Show("WinPanel");
    MoveMarker("WinPanel", 300);  // the label offers five times as much
    ASSERT_EQ("Get 1000", Text("Canvas/WinPanel/Multiplier/Label"));

    // Invoking the button instead of calling the method also covers the onClick entry in the
    // scene.
    Find("Canvas/WinPanel/Close")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(240, PlayerPrefsManager::gemsCount());

    EXPECT_THAT(EventsLogged(), testing::ElementsAre("Win Replayed"));
    // The load is only queued here and takes place in the next step. The gems are read on both
    // sides of it to show that the change of scene does not pay a second time.
    EXPECT_EQ(1u, engine::SceneManager::PendingLoads());
    Step();
    EXPECT_EQ("MainMenu", engine::SceneManager::ActiveSceneName());
    EXPECT_EQ(240, PlayerPrefsManager::gemsCount());
}

TEST_F(RewardBarTest, AHiddenPanelUnsubscribes) {
    Show("WinPanel");
    Find("Canvas/WinPanel")->SetActive(false);
    // Showing the panel has already written this field. It is set back to 0 so that any other
    // value below could only come from the second raise.
    Marker("WinPanel")->trophyNum = 0;
    UIHandler::OnGameWin.Raise();
    EXPECT_EQ(0, Marker("WinPanel")->trophyNum);
    // The losing panel was not shown and the winning one is hidden again, so no subscriber may be
    // left.
    EXPECT_EQ(0u, UIHandler::OnGameWin.SubscriberCount());
}

}  // namespace
