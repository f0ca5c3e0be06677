/*
 * Takes a prize wheel through picking, spinning, displaying and paying, stepping frames by hand
 * and reading the results from the scene, the stored preferences, the log, the analytics events
 * and the haptics requests. OpenWheel loads a full menu and activates its wheel panel, while
 * BareWheel builds just weighted sections, enough for picks and angles. In a full run SpinTheWheel
 * fixes winningItem and charges for the spin at once, the wheel turns and stops, onReward shows
 * the claim control, and ClaimReward pays winningItem. Several tests assign winningItem themselves
 * to reach the payment without a spin. Haptics requests are shared static state, so they are
 * cleared both before and after a test.
 */
#include "game/progression/WheelManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/progression/MainMenu.h"
#include "game/progression/MenuFixture.h"
#include "game/state/PlayerPrefsManager.h"
#include "sdk/haptics/Haptics.h"

using engine::GameObject;
using engine::Runtime;

namespace {

/// The wheel panel inside a main menu of two cities: eight sections 45 degrees apart, each with
/// its prize picture 200 units out, the spin, close and claim controls, the used-spin marker,
/// a trophy-progress display and the prize payer. Only section 1 (5 gems at 45 degrees) has
/// weight, so every spin lands on it unless a test changes the weights.
std::string WheelScene() {
    std::string sections;
    const char* types[] = {"Ticket", "Gems", "trophies", "Gems", "Ticket", "Gems", "trophies", "Gems"};
    const int values[] = {2, 5, 1, 10, 3, 20, 3, 50};
    std::string items;
    for (int i = 0; i < 8; ++i) {
        // The comma operator puts both appends under the one condition, so each list gets a
        // separator before every entry but the first.
        if (i) sections += ",", items += ",";
        // Section i is turned by 45 * i degrees, so section 3 stands at 135. Its prize lies 200
        // units out along the section's own y axis.
        sections += R"({"name": "S)" + std::to_string(i) + R"(", "rotation": )" + std::to_string(45 * i) +
                    R"(, "children": [{"name": "Prize", "position": [0, 200, 0]}]})";
        items += R"({"itemObject": "Menu/Wheel/Spinner/S)" + std::to_string(i) + R"(", "dropChance": )" +
                 (i == 1 ? "1" : "0") + R"(, "itemType": ")" + types[i] + R"(", "itemValue": )" +
                 std::to_string(values[i]) + "}";
    }
    // The raw string is closed and reopened twice to splice in the generated lists. The wheel
    // panel starts inactive, so it opens when a test activates it. The onReward entry switches
    // Menu/Claim on, which is how tests notice that the reward moment has come. Spinner begins at
    // -45, one section step back, the same angle a reset returns it to.
    return R"({"objects": [
  {"name": "Menu", "components": [
     {"type": "Canvas"},
     {"type": "MainMenu", "trophiesSlider": "Menu/Slider", "nextCity": ["Menu/C0", "Menu/C1"],
      "nextItems": ["Menu/G0", "Menu/G1"]},
     {"type": "ResourceTracker"}],
   "children": [
     {"name": "Slider", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
     {"name": "Progress", "components": [{"type": "RectTransform"}, {"type": "Text"},
                                         {"type": "CoinsUpdater", "_economyType": "TrophiesSlider"}]},
     {"name": "C0"}, {"name": "C1"}, {"name": "G0"}, {"name": "G1"},
     {"name": "Wheel", "active": false, "components": [
        {"type": "WheelManager", "wheelItems": [)" + items + R"(],
         "spinButton": "Menu/Spin", "adBtn": "Menu/Spin/Used", "closeBtn": "Menu/Close",
         "ticketFace": "Menu/Spin/Used/Ticket", "videoFace": "Menu/Spin/Used/Video",
         "videoLabel": "Menu/Spin/Used/Video/Label",
         "onReward": [{"target": "Menu/Claim", "component": "GameObject", "method": "SetActive", "arg": true}]}],
      "children": [
        {"name": "Spinner", "rotation": -45, "children": [)" + sections + R"(]},
        {"name": "Pointer"}]},
     {"name": "Spin", "components": [{"type": "RectTransform"}, {"type": "Button"}],
      "children": [{"name": "Used", "active": false, "children": [
        {"name": "Ticket"},
        {"name": "Video", "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]},
     {"name": "Close"},
     {"name": "Claim", "active": false}
   ]}
]})";
}

class WheelManagerTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Haptics::Clear();
    }
    void TearDown() override {
        Haptics::Clear();
        MenuFixture::TearDown();
    }

    /// Loads the menu, starts it and opens the wheel panel.
    WheelManager* OpenWheel() {
        // An ASSERT macro needs a function returning void, so a failed load is recorded here
        // without ending the helper.
        EXPECT_TRUE(LoadScene("WheelMenu", WheelScene()));
        // Some tests open the wheel several times. The null checks keep the services and sounds
        // from being made again, while the scene is loaded anew on each call, so the returned
        // pointer replaces any earlier one.
        if (!services_) services_ = MakeServices();
        if (!sounds_) sounds_ = MakeSounds();
        // The menu gets a frame to start before the panel is activated. Progress texts and stored
        // starting values depend on that start.
        Step();
        Find("Menu/Wheel")->SetActive(true);
        return WheelManager::Instance();
    }
    /// A wheel of bare sections with these weights (prizes: value = place), outside any scene file.
    static WheelManager* BareWheel(const std::vector<float>& weights) {
        GameObject* root = Runtime::ActiveScene()->CreateObject("Bare");
        Runtime::ActiveScene()->CreateObject("Spinner", root);
        auto* wheel = root->AddComponent<WheelManager>();
        for (size_t i = 0; i < weights.size(); ++i) {
            WheelItem item;
            item.dropChance = weights[i];
            item.itemType = ITEM_TYPES::Gems;
            // The place doubles as the prize value, which lets Wins turn a won item back into the
            // index of its section.
            item.itemValue = static_cast<int>(i);
            wheel->wheelItems.push_back(item);
        }
        return wheel;
    }
    /// How often each section won `picks` diagnostic picks.
    static std::vector<int> Wins(WheelManager* wheel, int picks) {
        // Passing a results object makes each pick append its item to itemsWon. The values are
        // used directly as indices, so this suits wheels from BareWheel, not the scene's wheel,
        // where a prize value such as 50 lies beyond the eight sections.
        WheelResults results;
        for (int i = 0; i < picks; ++i) wheel->PickWinningItem(&results);
        std::vector<int> wins(wheel->wheelItems.size());
        for (const WheelItem& item : results.itemsWon) ++wins[static_cast<size_t>(item.itemValue)];
        return wins;
    }

    // Installs an empty in-memory store, so each case of a table-driven test starts with nothing
    // left over from the case before.
    static void PreferencesReset() { engine::PreferenceStore::SetCurrent(engine::PreferenceStore::OpenInMemory()); }
    // The panel, the used-spin marker and the claim control start inactive and the spin button is
    // switched off during a spin, so a lookup limited to active objects would miss them.
    static GameObject* Find(const std::string& path) { return Runtime::FindIncludingInactive(path); }
    static float WheelAngle() { return Find("Menu/Wheel/Spinner")->transform().localRotation(); }
    static float MusicVolume() { return SoundsManager::instSound->bgAudio->volume(); }
    static int MediumHaptics() {
        // Other kinds of haptic request are passed over, so the count reflects reward and claim
        // feedback alone.
        int n = 0;
        for (HapticTypes kind : Haptics::Requests()) n += kind == HapticTypes::MediumImpact ? 1 : 0;
        return n;
    }

    // Both stay null until the first OpenWheel of a test, which takes null as the sign that they
    // still have to be made.
    RemoteValues* services_ = nullptr;
    SoundsManager* sounds_ = nullptr;
};

TEST_F(WheelManagerTest, ThePickFollowsTheWeights) {
    WheelManager* wheel = BareWheel({1, 1, 2});
    const std::vector<int> wins = Wins(wheel, 20000);
    // The weights add up to 4, so the shares are 2/4 and 1/4. Over 20000 picks the standard
    // deviation of a share is at most about 0.0035, which makes the 0.02 tolerance more than five
    // deviations wide.
    EXPECT_NEAR(wins[2] / 20000.0, 0.5, 0.02);
    EXPECT_NEAR(wins[0] / 20000.0, 0.25, 0.02);
    EXPECT_NEAR(wins[1] / 20000.0, 0.25, 0.02);
}

TEST_F(WheelManagerTest, AWeightOfZeroWinsOnlyAsTheFirstSectionWhenTheDrawIsExactlyZero) {
    // The running sums are 1, 1 and 2: the middle section adds no width, so no draw falls to it.
    EXPECT_EQ(Wins(BareWheel({1, 0, 1}), 5000)[1], 0);
    // Here the first section could win only on a draw of exactly 0, which 5000 picks are not
    // expected to hit.
    EXPECT_EQ(Wins(BareWheel({0, 1}), 5000)[0], 0);
    // Nothing to weigh: the draw is exactly 0 and the first section takes it.
    EXPECT_EQ(Wins(BareWheel({0, 0, 0}), 10), (std::vector<int>{10, 0, 0}));
}

TEST_F(WheelManagerTest, AnEmptyWheelPicksNothing) {
    WheelManager* wheel = BareWheel({});
    // A marker value: finding 42 afterwards shows that the pick left winningItem alone instead of
    // clearing it.
    wheel->winningItem.itemValue = 42;
    WheelResults results;
    wheel->PickWinningItem(&results);
    EXPECT_EQ(wheel->winningItem.itemValue, 42);
    EXPECT_TRUE(results.itemsWon.empty());
}

TEST_F(WheelManagerTest, TheDiagnosticRunReportsEveryPaidKindAndPaysNothing) {
    WheelManager* wheel = BareWheel({0, 1});
    // The zero-weight section becomes a ticket, so all ten picks go to the gems in section 1. The
    // report still lists tickets and trophies with a count of 0, even though no section holds a
    // trophy.
    wheel->wheelItems[0].itemType = ITEM_TYPES::Ticket;
    wheel->SimulateTheWheel(10);
    const std::string report =
        "Results from 10 won items:\nFound Ticket 0 time(s).\nFound trophies 0 time(s).\nFound Gems 10 time(s).\n";
    EXPECT_EQ(wheel->lastSimulationReport(), report);
    EXPECT_TRUE(engine::Log::Contains(report));
    // The diagnostic run goes through the ordinary pick, so it leaves its last winner in
    // winningItem. A caller must not take that for a prize that was spun for.
    EXPECT_EQ(wheel->winningItem.itemValue, 1);
    EXPECT_EQ(PlayerPrefsManager::gemsCount(), 0);
    EXPECT_EQ(PlayerPrefsManager::currentReward(), 0);
}

TEST_F(WheelManagerTest, SectionStepAndLandingOffset) {
    // The step is 360 divided by the sections in whole degrees: 360 / 7 = 51.4 gives 51. The
    // landing offset equals the step for five and six sections and is one degree less for seven
    // and eight.
    struct Case {
        int sections, step, offset;
    };
    for (Case c : {Case{8, 45, 44}, Case{6, 60, 60}, Case{7, 51, 50}, Case{5, 72, 72}}) {
        SCOPED_TRACE(c.sections);
        EXPECT_EQ(WheelManager::SectionAngle(c.sections), c.step);
        EXPECT_EQ(WheelManager::LandingOffset(c.sections), c.offset);
        WheelManager* wheel = BareWheel(std::vector<float>(static_cast<size_t>(c.sections), 1));
        wheel->ResetRotation();
        // A reset turns the wheel back by one step, for example to -51 with seven sections.
        EXPECT_FLOAT_EQ(wheel->wheel()->transform().localRotation(), static_cast<float>(-c.step));
    }
}

TEST_F(WheelManagerTest, BothDirectionsComeToRestOnThePickedSectionWholeTurnsApart) {
    struct Case {
        SPIN_DIRECTION direction;
        float restAngle;  // -45 - (3 turns in the direction + 45 - 44)
        float sign;       // clockwise lowers the angle
    };
    float rest[2] = {};
    int n = 0;
    for (Case c : {Case{SPIN_DIRECTION::Clockwise, -1126, -1}, Case{SPIN_DIRECTION::CounterClockwise, 1034, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        engine::Log::Clear();
        WheelManager* wheel = OpenWheel();
        wheel->spinDirection = c.direction;
        // Eases in over the first half and holds, so the last frames sit on the destination.
        wheel->spinCurves = {engine::AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 1, 0, 0}})};
        wheel->SpinTheWheel();
        // Both controls vanish at the press, and currentReward rises at the press too, so a spin
        // counts as used from its start and not from its stop.
        EXPECT_FALSE(Find("Menu/Spin")->activeSelf());
        EXPECT_FALSE(Find("Menu/Close")->activeSelf());
        EXPECT_EQ(PlayerPrefsManager::currentReward(), 1);
        EXPECT_EQ(wheel->winningItem.itemValue, 5);
        EXPECT_TRUE(engine::Log::Contains("Winning item: Gems5\nTarget angle: 45"));

        float last = WheelAngle();
        bool steady = true;
        for (int frame = 0; frame < 200; ++frame) {
            Step();
            // Multiplying by the sign turns both directions into the same test: a clockwise step
            // from -50 to -60 gives (-10) * -1 = 10. A negative product would mean that the wheel
            // had turned back.
            steady = steady && (WheelAngle() - last) * c.sign >= 0;
            last = WheelAngle();
        }
        EXPECT_TRUE(steady);
        EXPECT_FLOAT_EQ(last, c.restAngle);
        // The picked section stops a degree short of the pointer at the top.
        EXPECT_NEAR(std::remainder(last + 45, 360.0f), -1, 1e-3);
        // The curve holds its end value over its second half, so the wheel already rests while the
        // spin's time still runs. The claim control has to wait for the spin to end, not for the
        // wheel to look still.
        EXPECT_FALSE(Find("Menu/Claim")->activeSelf());
        StepFor(1.0);
        EXPECT_TRUE(Find("Menu/Claim")->activeSelf());
        rest[n++] = last;
        // Preferences outlive the scene load. Without this the second direction would find its
        // free spin used and, with no ticket, would not turn.
        PlayerPrefsManager::currentReward(0);
    }
    // The resting angles are 1034 - (-1126) = 2160 degrees apart, which is six whole turns.
    EXPECT_FLOAT_EQ(std::remainder(rest[1] - rest[0], 360.0f), 0);
    EXPECT_NE(rest[1], rest[0]);
}

TEST_F(WheelManagerTest, NoSpinCurveFallsBackToTheSampleCurveAndKeepsIt) {
    WheelManager* wheel = OpenWheel();
    wheel->SpinTheWheel();
    EXPECT_TRUE(engine::Log::Contains("No spin animation curves defined! Creating and using an example curve..."));
    // The fallback curve is added to the wheel's own list, so a later spin finds a curve there.
    ASSERT_EQ(wheel->spinCurves.size(), 1u);
    EXPECT_EQ(wheel->spinCurves[0], WheelManager::CreateSampleAnimation());
    // The sample eases in and out as 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    EXPECT_FLOAT_EQ(wheel->spinCurves[0].Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(wheel->spinCurves[0].Evaluate(1), 1);
}

TEST_F(WheelManagerTest, TheMusicDipsOnlyWhileASpinRunsHoweverTheVisitEnds) {
    WheelManager* wheel = OpenWheel();
    EXPECT_EQ(Events(), (std::vector<std::string>{"R0Game_Start", "Spinner_Click"}));
    // Visits without a spin leave the music alone, however often the wheel is closed.
    const float untouched = MusicVolume();
    for (int visit = 0; visit < 3; ++visit) wheel->ResetTheWheel();
    EXPECT_FLOAT_EQ(MusicVolume(), untouched);

    wheel->SpinTheWheel();
    EXPECT_FLOAT_EQ(MusicVolume(), 0.05f);
    StepFor(2);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.05f);
    StepFor(2.5);  // stopped; nothing listens for a reward display here, so the spin was all
    // The volume after a spin is 0.15, and the claim and reset that follow must not move it again.
    EXPECT_FLOAT_EQ(MusicVolume(), 0.15f);
    wheel->ClaimReward();
    wheel->ResetTheWheel();
    EXPECT_FLOAT_EQ(MusicVolume(), 0.15f);
    EXPECT_FLOAT_EQ(WheelAngle(), -45);
    // The three resets before the spin give the first three Spinner_End entries, the claim gives
    // Spinner_Played and the last reset gives the final Spinner_End. The spin itself records
    // nothing.
    EXPECT_EQ(Events(), (std::vector<std::string>{"R0Game_Start", "Spinner_Click", "Spinner_End", "Spinner_End",
                                                  "Spinner_End", "Spinner_Played", "Spinner_End"}));
}

TEST_F(WheelManagerTest, ClosingTheWheelMidSpinBringsTheMusicBack) {
    WheelManager* wheel = OpenWheel();
    wheel->SpinTheWheel();
    StepFor(1);
    // The spin is still running after one second, so it never reaches its own end. The music has
    // to be restored by the closing of the panel, and the lowered flag has to fall with it.
    Find("Menu/Wheel")->SetActive(false);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.15f);
    EXPECT_FALSE(wheel->isMusicLowered());
}

TEST_F(WheelManagerTest, AfterTheFreeSpinWithNeitherTicketNorVideoTheSpinButtonDoesNothing) {
    OpenWheel();
    EXPECT_FALSE(Find("Menu/Spin/Used")->activeSelf());

    // A currentReward of 1 says that the free spin is gone. It is set before the wheel is opened
    // again because the marker is checked straight after opening.
    PlayerPrefsManager::currentReward(1);
    WheelManager* wheel = OpenWheel();
    EXPECT_TRUE(Find("Menu/Spin/Used")->activeSelf());
    EXPECT_FALSE(Find("Menu/Spin/Used/Ticket")->activeSelf());
    EXPECT_TRUE(Find("Menu/Spin/Used/Video")->activeSelf());
    EXPECT_EQ(Find("Menu/Spin/Used/Video/Label")->GetComponent<engine::Text>()->text(), "No video now");
    // Opening the wheel twice recorded events of its own. Clearing them makes the empty list below
    // speak for the button press alone.
    sdk::AnalyticsRecorder::Clear();
    wheel->SpinTheWheel();
    Step(10);
    EXPECT_EQ(PlayerPrefsManager::currentReward(), 1);
    EXPECT_TRUE(Find("Menu/Spin")->activeSelf());
    EXPECT_FLOAT_EQ(WheelAngle(), -45);
    EXPECT_TRUE(Events().empty());
}

TEST_F(WheelManagerTest, ATicketSpinCostsOneTicketAndPaysItsPrizeOnce) {
    PlayerPrefsManager::currentReward(1);
    PlayerPrefsManager::ticketsCount(1);
    WheelManager* wheel = OpenWheel();
    EXPECT_TRUE(Find("Menu/Spin/Used/Ticket")->activeSelf()) << "the marker says what the spin costs";
    EXPECT_FALSE(Find("Menu/Spin/Used/Video")->activeSelf());
    // Read after opening, because starting the menu on an empty store already grants gems.
    const int gems = PlayerPrefsManager::gemsCount();

    wheel->SpinTheWheel();
    // Were this press accepted, the count below would be 3 instead of 2. The single ticket is
    // taken at the first press, so the price cannot be charged again while the wheel turns.
    wheel->SpinTheWheel();  // a second press while it turns
    EXPECT_EQ(PlayerPrefsManager::ticketsCount(), 0);
    EXPECT_EQ(PlayerPrefsManager::currentReward(), 2);
    EXPECT_FALSE(Find("Menu/Spin")->activeSelf());
    StepFor(4.5);
    EXPECT_TRUE(Find("Menu/Claim")->activeSelf()) << "the same stop and reward as the free spin";
    wheel->ClaimReward();
    // The prize is section 1's 5 gems. A second payment would show as gems + 10 and as another
    // Spinner_Played.
    wheel->ClaimReward();  // a double tap on the claim button
    EXPECT_EQ(PlayerPrefsManager::gemsCount(), gems + 5);
    EXPECT_EQ(Events(), (std::vector<std::string>{"R0Game_Start", "Spinner_Click", "Spinner_Played"}));
    EXPECT_TRUE(Find("Menu/Spin/Used/Video")->activeSelf()) << "no ticket left: the next spin is a video";
}

TEST_F(WheelManagerTest, EachPrizeKindIsPaidIntoItsStoredValue) {
    // The numbers are the stored values expected after claiming a prize of 3. Opening the menu on
    // an empty store grants 50 gems, hence 50 where no gems are won and 53 where they are.
    // Trophies are added both to the running total and to the current city's progress.
    struct Case {
        ITEM_TYPES type;
        int tickets, gems, trophies, current;
    };
    for (Case c : {Case{ITEM_TYPES::Ticket, 3, 50, 0, 0}, Case{ITEM_TYPES::Gems, 0, 53, 0, 0},
                   Case{ITEM_TYPES::trophies, 0, 50, 3, 3}, Case{ITEM_TYPES::None, 0, 50, 0, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        PreferencesReset();
        // One haptic is expected per claim, so requests left from the previous case must go first.
        Haptics::Clear();
        WheelManager* wheel = OpenWheel();
        wheel->winningItem.itemType = c.type;
        wheel->winningItem.itemValue = 3;
        wheel->ClaimReward();
        EXPECT_EQ(PlayerPrefsManager::ticketsCount(), c.tickets);
        EXPECT_EQ(PlayerPrefsManager::gemsCount(), c.gems);
        EXPECT_EQ(PlayerPrefsManager::trophiesCount(), c.trophies);
        EXPECT_EQ(PlayerPrefsManager::currentTrophies(), c.current);
        // This holds for None as well: a claim that pays nothing still gives its feedback and
        // brings the close control back.
        EXPECT_EQ(MediumHaptics(), 1);
        EXPECT_TRUE(Find("Menu/Close")->activeSelf());
    }
}

TEST_F(WheelManagerTest, ATrophyPrizeThatCompletesTheCityAdvancesItDuringTheClaim) {
    // Six of the seven trophies the first city needs, so a prize of one completes it: 6 + 1 = 7
    // moves to city 1 and restarts progress at 0 of 14. The overall count goes from 10 to 11 and
    // is not reset.
    PlayerPrefsManager::currentTrophies(6);
    PlayerPrefsManager::trophiesCount(10);
    WheelManager* wheel = OpenWheel();
    EXPECT_EQ(Find("Menu/Progress")->GetComponent<engine::Text>()->text(), "6/7");
    wheel->winningItem = wheel->wheelItems[2];  // one trophy
    wheel->ClaimReward();
    EXPECT_EQ(PlayerPrefsManager::currentCity(), 1);
    EXPECT_EQ(PlayerPrefsManager::currentTrophies(), 0);
    EXPECT_EQ(PlayerPrefsManager::requiredTrophies(), 14);
    EXPECT_EQ(PlayerPrefsManager::trophiesCount(), 11);
    // No frame is stepped after the claim, so the text and the city objects must have been updated
    // within ClaimReward.
    EXPECT_EQ(Find("Menu/Progress")->GetComponent<engine::Text>()->text(), "0/14");
    EXPECT_TRUE(Find("Menu/C1")->activeSelf());
    EXPECT_FALSE(Find("Menu/C0")->activeSelf());
}

TEST_F(WheelManagerTest, TheRewardDisplayEnlargesACopyOfThePrizeAndEndsWithTheEffect) {
    // The effect is found by template name, so its file is written before the reward starts.
    WriteContent("templates/Burst.json", R"({"name": "Burst"})");
    WheelManager* wheel = OpenWheel();
    wheel->rewardEffectTemplate.name = "Burst";
    // Section 3 stands at 135 degrees on the wheel. The copy is nevertheless shown upright, which
    // the rotation check of 0 confirms.
    wheel->winningItem = wheel->wheelItems[3];
    wheel->StartReward();
    EXPECT_FALSE(Find("Menu/Wheel/Spinner")->activeSelf());
    EXPECT_FALSE(Find("Menu/Wheel/Pointer")->activeSelf());
    GameObject* shown = wheel->rewardDisplay.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->parent(), Find("Menu/Wheel"));
    EXPECT_FLOAT_EQ(shown->transform().localRotation(), 0);
    EXPECT_TRUE(engine::Log::Contains("Creating an example curve to use for the reward..."));
    EXPECT_TRUE(engine::Log::Contains("Creating an example curve to use for the reward scale..."));

    GameObject* prize = shown->GetChild(0);
    StepFor(0.5);
    // The sample curves are half-way at t = 0.5: y0 = 200, scale 1 + 2 x 0.5.
    EXPECT_NEAR(prize->transform().localPosition().y, 100, 4);
    EXPECT_NEAR(prize->transform().localScale().x, 2, 0.04);
    // The effect belongs to the end of the display: it is absent half-way and present after 0.5 +
    // 0.6 = 1.1 seconds, once the one-second curves have run out at y = 200 and scale 1 + 2 x 1 =
    // 3.
    EXPECT_EQ(shown->FindChild("Burst"), nullptr);
    StepFor(0.6);
    EXPECT_NEAR(prize->transform().localPosition().y, 200, 0.5);
    EXPECT_NEAR(prize->transform().localScale().x, 3, 0.01);
    EXPECT_NE(shown->FindChild("Burst"), nullptr);
    EXPECT_EQ(MediumHaptics(), 1);
    // The original section on the wheel is untouched.
    EXPECT_FLOAT_EQ(Find("Menu/Wheel/Spinner/S3/Prize")->transform().localPosition().y, 200);
}

TEST_F(WheelManagerTest, AClaimDuringTheRewardDisplayRemovesItAndTheDisplayEndsQuietly) {
    WriteContent("templates/Burst.json", R"({"name": "Burst"})");
    WheelManager* wheel = OpenWheel();
    wheel->rewardEffectTemplate.name = "Burst";
    wheel->winningItem = wheel->wheelItems[1];
    wheel->StartReward();
    // The display needs about a second, so the claim arrives while it is still animating.
    StepFor(0.3);
    wheel->ClaimReward();
    // The handle reads null once the displayed copy is gone, so the rest of the animation must
    // cope with a missing object.
    EXPECT_EQ(wheel->rewardDisplay.Get(), nullptr);
    EXPECT_EQ(PlayerPrefsManager::gemsCount(), 55);
    EXPECT_EQ(MediumHaptics(), 1);
    StepFor(1.5);
    // The one request came from the claim. A display that ran to its end would have added a
    // second, as its end gives a medium haptic too.
    EXPECT_EQ(MediumHaptics(), 1);
    // Spinner and Pointer remain, so neither the copy nor its effect was left on the panel.
    EXPECT_EQ(Find("Menu/Wheel")->childCount(), 2u);
    EXPECT_TRUE(Find("Menu/Close")->activeSelf());
}

}  // namespace
