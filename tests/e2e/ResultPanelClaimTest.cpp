// The real gameplay scene played to its result panel in-process, with the real persistent
// objects and the ad stand-ins answering when pumped: what Continue and the "Get N" claim pay.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetQueries.h"
#include "game/battle/GemFlight.h"
#include "game/battle/ImageMovement.h"
#include "game/battle/UIHandler.h"
#include "game/placements/AdNetworkController.h"
#include "game/placements/AdsTestSupport.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/state/RoundState.h"

namespace {

using engine::GameObject;
using engine::Runtime;

// Plays a full round of the gameplay scene inside the test process and compares the stored gem
// balance before and after the result panel's buttons are pressed. PlayToThePanel has to run first
// in each test: it fills ui, marker and reward, which the other helpers and the assertions then
// use without checking them. It also sets the balance to 50 before the round is scored, so 50 +
// reward is the balance with the round's pay and 50 + offer the balance after a successful claim.
// The tests then alternate taps with pumped frames and read the balance, the claim label and the
// active scene.
class ResultPanelClaimTest : public AdsTest {
protected:
    /// Starts the real gameplay scene with the stand-ins configured by `adsJson`, lets the ad
    /// controller load what it can, and plays the round undressed to its result panel.
    void PlayToThePanel(const std::string& adsJson) {
        engine::ContentPaths::SetRoot(STYLEDUEL_CONTENT_ROOT);
        engine::Screen::SetSize(1080, 1920);
        engine::EventSystem::Reset();
        RoundState::Reset();
        ConfigureAds(adsJson);
        engine::SceneLoader::InstallAsSceneFactory();
        // The scene factory and the build list are set before LoadScene is asked for a scene by
        // name.
        engine::SceneManager::SetBuildList({"Splash", "MainMenu", "GamePlayScene"});
        ASSERT_NE(nullptr, engine::SceneLoader::Instantiate("Persistent"));
        ASSERT_TRUE(engine::SceneManager::LoadScene("GamePlayScene"));
        FinishFetches();
        Settle();
        // A known balance, written after the scene is up and before previewCode starts the result,
        // so that everything above 50 later on was paid by this round.
        PlayerPrefsManager::gemsCount(50);
        ui = UIHandler::Instance();
        ASSERT_NE(nullptr, ui);
        ui->previewCode();
        ASSERT_TRUE(RunUntil([this] { return Panel() != nullptr; }, 60)) << "no result panel";
        marker = Panel()->GetComponentInChildren<ImageMovement>();
        ASSERT_NE(nullptr, marker);
        // A copy taken once the panel is up, so later comparisons do not depend on the static
        // staying unchanged.
        reward = UIHandler::totalReward;
    }
    void TearDown() override {
        RoundState::Reset();
        engine::EventSystem::Reset();
        engine::Input::Reset();
        AdsTest::TearDown();
    }

    // Either outcome will do, because the tests do not fix who wins. Null means that neither panel
    // is showing yet, which is what PlayToThePanel polls for; ui must already be set.
    GameObject* Panel() const {
        for (GameObject* panel : {ui->winPanel.Get(), ui->LosePanel.Get()})
            if (panel && panel->activeInHierarchy()) return panel;
        return nullptr;
    }
    std::string ClaimLabel() const { return marker->multiplierText->text(); }
    bool ClaimEnabled() const { return marker->claimButton->interactable(); }

    /// Presses and releases on the centre of the object, one pointer edge a frame.
    static void Tap(GameObject* target) {
        ASSERT_NE(nullptr, target);
        // Measured once, before the press, so the press and the release hit the same point even if
        // the object moves between the two frames.
        auto rect = engine::ScreenRectOf(target);
        ASSERT_TRUE(rect);
        for (bool down : {true, false}) {
            engine::Input::BeginFrame();
            engine::Input::FeedPointerButton(rect->center(), down);
            Round();
        }
    }
    // Recognises the button by the closeBtn call wired to it, not by its object name, so the same
    // search serves the win and the lose panel. Needs a visible panel; returns null when no button
    // has that call, which Tap reports as a failure.
    GameObject* Continue() const {
        for (engine::Button* button : Panel()->GetComponentsInChildren<engine::Button>())
            for (const engine::PersistentCall& call : button->onClick.persistentCalls())
                if (call.method == "closeBtn") return button->gameObject();
        return nullptr;
    }

    UIHandler* ui = nullptr;
    ImageMovement* marker = nullptr;
    int reward = 0;
};

// Reads the balance before the button, right after it and once the menu is loaded. With a reward
// of 20 it must be 70 all three times, so a payment made by Continue or by the scene change would
// show.
TEST_F(ResultPanelClaimTest, TheRoundsGemsAreStoredWhenThePanelShowsAndContinuePaysNothingTwice) {
    PlayToThePanel(R"({})");
    EXPECT_EQ(1, PlayerPrefsManager::TotalGames());
    EXPECT_EQ(50 + reward, PlayerPrefsManager::gemsCount()) << "stored with the round, before any button";
    Tap(Continue());
    EXPECT_EQ(50 + reward, PlayerPrefsManager::gemsCount());
    EXPECT_TRUE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "MainMenu"; }, 3));
    EXPECT_EQ(50 + reward, PlayerPrefsManager::gemsCount());
}

TEST_F(ResultPanelClaimTest, ContinueFliesTheGemsOntoTheCounterWhichCountsUpAsTheyLand) {
    PlayToThePanel(R"({})");
    GemFlight* flight = Runtime::FindObjectOfType<GemFlight>();
    ASSERT_NE(nullptr, flight);
    engine::Text* counter = flight->counter.Get();
    ASSERT_NE(nullptr, counter);
    // Landing point and counter area are read before Continue is pressed, while the scene that
    // owns them is sure to be loaded.
    const engine::Vector2 landing = flight->LandingPoint();
    const engine::Rect counterRect = flight->target->GetComponent<engine::RectTransform>()->GetWorldRect();

    Tap(Continue());
    Tap(Continue());  // a second press while the gems fly changes nothing
    ASSERT_FALSE(flight->gems().empty());
    std::vector<int> shown;
    // One flag per gem, cleared on the first frame the gem is seen inactive, so each landing is
    // checked once.
    std::vector<bool> wasFlying(flight->gems().size(), true);
    // The scene is tested first because the counter belongs to it and may not be read after the
    // menu has loaded. The cap of 240 frames ends the loop if the flight never does, and the scene
    // check after the loop then fails.
    while (engine::SceneManager::ActiveSceneName() == "GamePlayScene" && shown.size() < 240) {
        shown.push_back(std::stoi(counter->text()));
        for (size_t i = 0; i < flight->gems().size(); ++i) {
            GameObject* gem = flight->gems()[i].Get();
            // An active gem is still under way. Turning inactive counts as landing, and its last
            // position is what gets compared.
            if (!gem || !wasFlying[i] || gem->activeSelf()) continue;
            wasFlying[i] = false;
            const engine::Vector2 at = gem->GetComponent<engine::RectTransform>()->anchoredPosition();
            EXPECT_NEAR(landing.x, at.x, 0.5f) << "gem " << i;
            EXPECT_NEAR(landing.y, at.y, 0.5f) << "gem " << i;
            EXPECT_TRUE(counterRect.Contains(at)) << "gem " << i << " landed off the counter";
        }
        Round();
    }
    EXPECT_EQ("MainMenu", engine::SceneManager::ActiveSceneName()) << "the menu loads once the gems have landed";
    for (bool flying : wasFlying) EXPECT_FALSE(flying);
    ASSERT_GE(shown.size(), 30u) << "the flight is visible for a while";
    EXPECT_EQ(50, shown.front()) << "the counter starts from before the round's gems";
    EXPECT_EQ(50 + reward, shown.back());
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "it only counts up";
    // Counts distinct values: 50, 55, 60, 70 makes four and passes, while a jump from 50 to 70
    // makes two and fails.
    EXPECT_GT(std::set<int>(shown.begin(), shown.end()).size(), 3u) << "in steps, not at once";
    EXPECT_EQ(50 + reward, PlayerPrefsManager::gemsCount()) << "paid once";
}

TEST_F(ResultPanelClaimTest, ClaimingStopsTheMarkerAndTheWatchedAdPaysExactlyTheAmountShown) {
    PlayToThePanel(R"({})");
    ASSERT_TRUE(RunUntil([this] { return marker->tempNum > 0; }, 10)) << "the marker touched no zone";
    ASSERT_TRUE(ClaimEnabled());
    // Taken before the tap and matched with the label, so the later checks compare the payment
    // with what the player could read when pressing.
    const int offer = marker->tempNum;
    ASSERT_EQ("Get " + std::to_string(offer), ClaimLabel());

    Tap(marker->claimButton->gameObject());
    ASSERT_TRUE(RunUntil([] { return sdk::ads::AdOverlay::Current() != nullptr; }, 2)) << "no ad on screen";
    EXPECT_FALSE(ClaimEnabled());
    for (int i = 0; i < 90; ++i) Round();
    EXPECT_EQ("Get " + std::to_string(offer), ClaimLabel()) << "the marker stopped on the amount claimed";
    EXPECT_EQ(50 + reward, PlayerPrefsManager::gemsCount()) << "nothing more until the ad reports its reward";

    ASSERT_TRUE(TapClose());
    // Waits for the first change of the balance only. The Settle that follows gives a second
    // payment time to arrive, which the exact comparison would then catch.
    ASSERT_TRUE(RunUntil([&] { return PlayerPrefsManager::gemsCount() != 50 + reward; }, 2)) << "the reward was not paid";
    Settle();
    // With a reward of 20 and an offer of 60, the balance goes from 70 to 110, not to 130: the
    // claim adds only the 40 that is missing.
    EXPECT_EQ(50 + offer, PlayerPrefsManager::gemsCount()) << "the amount shown, not the base on top of it";
    bool logged = false;
    // The logged amount is the difference, since the base reward was already stored when the panel
    // appeared.
    for (const auto& r : sdk::AnalyticsRecorder::Records("primary"))
        logged = logged || (r.kind == "resource" && r.name == "Multiplier" && r.fields["amount"] == offer - reward);
    EXPECT_TRUE(logged) << "the claim is logged as a reward";

    Tap(Continue());
    EXPECT_TRUE(RunUntil([] { return engine::SceneManager::ActiveSceneName() == "MainMenu"; }, 3));
    EXPECT_EQ(50 + offer, PlayerPrefsManager::gemsCount()) << "Continue owes nothing more";
}

TEST_F(ResultPanelClaimTest, WithoutALoadedVideoTheButtonSaysSoAndStaysDisabled) {
    PlayToThePanel(R"({"default": {"fill": 0}})");
    for (int i = 0; i < 120; ++i) Round();
    EXPECT_EQ(ImageMovement::kNoVideoText, ClaimLabel());
    EXPECT_FALSE(ClaimEnabled());
    Tap(marker->claimButton->gameObject());
    // Calls the handler directly as well, so it is shown to do nothing by itself and not just
    // because the disabled button swallowed the tap.
    marker->claimBtn();
    Settle();
    EXPECT_EQ(nullptr, sdk::ads::AdOverlay::Current());
    EXPECT_EQ(50 + reward, PlayerPrefsManager::gemsCount());
}

TEST_F(ResultPanelClaimTest, AnAdClosedBeforeItsEndPaysNoExtraAndTheMarkerMovesOn) {
    PlayToThePanel(R"({"default": {"rewardEarned": false}})");
    ASSERT_TRUE(RunUntil([this] { return marker->tempNum > 0; }, 10));
    Tap(marker->claimButton->gameObject());
    ASSERT_TRUE(RunUntil([] { return sdk::ads::AdOverlay::Current() != nullptr; }, 2));
    ASSERT_TRUE(TapClose());
    Settle();
    EXPECT_EQ(50 + reward, PlayerPrefsManager::gemsCount());
    // Read after the ad has closed; a label that changes from here on shows that the marker is
    // moving again.
    const std::string shown = ClaimLabel();
    EXPECT_TRUE(RunUntil([&] { return ClaimLabel() != shown; }, 5)) << "the marker stays stopped";
}

}  // namespace
