#include "game/placements/AdNetworkController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/placements/AdsTestSupport.h"
#include "game/progression/VideoGemsButton.h"
#include "game/services/RemoteValues.h"
#include "game/services/Toast.h"
#include "game/state/PlayerPrefsManager.h"
#include "sdk/ads/AppOpenAd.h"
#include "sdk/ads/InterstitialAd.h"
#include "sdk/ads/RewardedAd.h"

using engine::Application;
using engine::GameObject;
using engine::Runtime;
using sdk::ads::AdOverlay;
using sdk::ads::AdsStandIn;

namespace {

class SdkThreadAdNetworkControllerTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Has to come before a controller is created, because ids the scene leaves empty are taken
        // from this asset.
        WriteAdSettings();
    }

    /// The remote settings hub with its default result applied (app-open ads allowed).
    RemoteValues* MakeRemote() {
        auto* remote = Runtime::ActiveScene()->CreateObject("Services")->AddComponent<RemoteValues>();
        FinishFetches();
        // The flag is constructed false, so true here proves that a result was applied. Tests that
        // expect an app-open ad on return rely on it.
        EXPECT_TRUE(remote->isShowingAppOpen);
        return remote;
    }

    /// The controller, started, with every answer of its start-up delivered.
    AdNetworkController* StartController() {
        auto* c = Runtime::ActiveScene()->CreateObject("AdNetwork")->AddComponent<AdNetworkController>();
        Settle();
        return c;
    }

    /// The player leaves the game and comes back.
    static void LeaveAndReturn() {
        // Each focus change is settled separately, so the background state is fully handled before
        // the return, which is the moment an app-open ad may appear.
        Application::NotifyFocus(false);
        Settle();
        Application::NotifyFocus(true);
        Settle();
    }

    // Counts the "ad" records and checks the fields of each on the way, so a test that compares
    // the count also fails on a wrong name, type or placement.
    static int AdEvents() {
        int n = 0;
        for (const auto& r : sdk::AnalyticsRecorder::Records("primary")) {
            if (r.kind != "ad") continue;
            EXPECT_EQ(r.name, "failed_show");
            EXPECT_EQ(r.fields["adType"], "interstitial");
            EXPECT_EQ(r.fields["sdkName"], AdNetworkController::kAdNetworkName);
            EXPECT_EQ(r.fields["placement"], "");
            ++n;
        }
        return n;
    }
};

TEST_F(SdkThreadAdNetworkControllerTest, StartUpConfiguresTheSdkThenLoadsTheFirstUnitsAndTheAppOpenAd) {
    // The expiry is taken from the system clock at an unknown moment during start-up. Readings on
    // both sides bound it: it must lie between before + 4 h and after + 4 h.
    auto before = std::chrono::system_clock::now();
    AdNetworkController* c = StartController();
    auto after = std::chrono::system_clock::now();

    EXPECT_EQ(AdNetworkController::Instance(), c);
    EXPECT_EQ(c->InterstitialId, "inter-1") << "ids the scene left empty come from AdSettings";
    EXPECT_TRUE(sdk::ads::MobileAds::iOSAppPauseOnBackground());
    auto config = sdk::ads::MobileAds::GetRequestConfiguration();
    EXPECT_EQ(config.tagForChildDirectedTreatment, sdk::ads::TagForChildDirectedTreatment::Unspecified);
    EXPECT_EQ(config.testDeviceIds, (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));

    int initLines = 0;
    // The comparison adds 0 or 1, so the sum counts the lines whose whole text matches.
    for (const auto& line : engine::Log::Lines()) initLines += line.text == "Initialization complete.";
    EXPECT_EQ(initLines, 2) << "once on the SDK thread, once on the frame loop";

    // Stops the test if an ad is missing, since the lines below dereference all three pointers.
    ASSERT_TRUE(c->interstitialAd && c->rewardedAd && c->appOpenAd);
    EXPECT_EQ(c->interstitialAd->adUnitId(), "inter-1");
    EXPECT_TRUE(c->interstitialAd->IsLoaded());
    EXPECT_EQ(c->rewardedAd->adUnitId(), "rewarded-1");
    EXPECT_TRUE(c->rewardedAd->IsLoaded());
    EXPECT_EQ(c->appOpenAd->adUnitId(), "app-open");
    EXPECT_EQ(c->appOpenAd->orientation(), sdk::ads::ScreenOrientation::Portrait);
    EXPECT_GE(c->appOpenExpireTime, before + std::chrono::hours(4));
    EXPECT_LE(c->appOpenExpireTime, after + std::chrono::hours(4));
    EXPECT_TRUE(c->IsAppOpenAdAvailable());
    EXPECT_EQ(AdEvents(), 0);
    EXPECT_FALSE(c->ShowingAd);
}

TEST_F(SdkThreadAdNetworkControllerTest, InterstitialFailuresWalkTheThreeUnitsOnceAndSendTheAdEventAfterUnitsOneAndThree) {
    struct Case {
        const char* failing;  // units that do not fill
        std::string lastUnit;
        // Expected load requests per unit, with unit 1 at index 0.
        int loads[3];
        int events;
        bool loaded;
    };
    // With "12", unit 1 fails and sends an event, unit 2 fails silently, and unit 3 fills: one
    // event in all. With "123" the failure of unit 3 sends the second. With "23" unit 1 fills, so
    // the bad units are never asked.
    const Case cases[] = {
        {"", "inter-1", {1, 0, 0}, 0, true},
        {"1", "inter-2", {1, 1, 0}, 1, true},
        {"12", "inter-3", {1, 1, 1}, 1, true},
        {"123", "inter-3", {1, 1, 1}, 2, false},
        {"23", "inter-1", {1, 0, 0}, 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("failing units: ") + k.failing);
        Runtime::Reset();
        ResetAds();
        // AdEvents counts everything recorded since the last clear, so events of the preceding
        // case would otherwise be added to this one.
        sdk::AnalyticsRecorder::Clear();
        std::string units;
        // Each character becomes one entry, with a comma before all but the first: "12" gives
        // entries for inter-1 and inter-2. An empty string leaves the object empty, and then every
        // unit fills.
        for (const char* u = k.failing; *u; ++u)
            units += std::string(units.empty() ? "" : ",") + "\"inter-" + *u + "\": {\"fill\": false}";
        ConfigureAds("{\"units\": {" + units + "}}");

        AdNetworkController* c = StartController();
        for (int unit = 1; unit <= 3; ++unit)
            EXPECT_EQ(AdsStandIn::LoadCount("inter-" + std::to_string(unit)), k.loads[unit - 1]) << "unit " << unit;
        ASSERT_TRUE(c->interstitialAd);
        EXPECT_EQ(c->interstitialAd->adUnitId(), k.lastUnit);
        EXPECT_EQ(c->interstitialAd->IsLoaded(), k.loaded);
        EXPECT_EQ(AdEvents(), k.events);

        // A run tries each unit once at most.
        Settle();
        // Gives a retry that waits on game time the chance to be asked for.
        Step(600);
        EXPECT_EQ(AdsStandIn::LoadCount("inter-3"), k.loads[2]);
    }
}

TEST_F(SdkThreadAdNetworkControllerTest, RewardedFailuresWalkTheUnitsSendNoEventAndClearShowingAdAfterEightTenths) {
    ConfigureAds(R"({"units": {"rewarded-1": {"fill": false}, "rewarded-2": {"fill": false},
                                "rewarded-3": {"fill": false}}})");
    // StartController is avoided because its Settle would run past the first failure, whose time
    // is needed below.
    auto* c = Runtime::ActiveScene()->CreateObject("AdNetwork")->AddComponent<AdNetworkController>();
    c->ShowingAd = true;
    // Up to the first failure reaching the frame loop: it asks for unit 2 at once.
    ASSERT_TRUE(RunUntil([] { return AdsStandIn::LoadCount("rewarded-2") == 1; }, 1.0));
    // The request for unit 2 marks the frame in which the failure arrived. The checks at 0.75 s
    // and 0.85 s then enclose the 0.8 s delay with a margin of 0.05 s, or three frames of 1/60 s,
    // on each side.
    double failedAt = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return engine::Time::time() >= failedAt + 0.75; }, 1.0));
    EXPECT_TRUE(c->ShowingAd) << "not yet: 0.8 s after the failure";
    ASSERT_TRUE(RunUntil([&] { return engine::Time::time() >= failedAt + 0.85; }, 1.0));
    EXPECT_FALSE(c->ShowingAd);

    Settle();
    Step(120);
    EXPECT_EQ(AdsStandIn::LoadCount("rewarded-1"), 1);
    EXPECT_EQ(AdsStandIn::LoadCount("rewarded-2"), 1);
    EXPECT_EQ(AdsStandIn::LoadCount("rewarded-3"), 1);
    // The last ad tried is kept although it did not fill, so a set pointer does not mean that an
    // ad is ready; IsLoaded has to be asked.
    EXPECT_EQ(c->rewardedAd->adUnitId(), "rewarded-3");
    EXPECT_FALSE(c->rewardedAd->IsLoaded());
    EXPECT_EQ(AdEvents(), 0);
}

TEST_F(SdkThreadAdNetworkControllerTest, AShownRewardedAdReportsItsRewardOnlyWhenWatchedThenLoadsTheNext) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched to its end" : "closed before its end");
        Runtime::Reset();
        ResetAds();
        ConfigureAds(watched ? "{}" : R"({"default": {"rewardEarned": false}})");
        AdNetworkController* c = StartController();
        ASSERT_TRUE(c->IsRewardedAdReady());
        std::vector<std::string> calls;
        ASSERT_TRUE(c->ShowRewardedAd([&] { calls.push_back("reward"); }, [&] { calls.push_back("closed"); }));
        EXPECT_TRUE(c->ShowingAd);
        EXPECT_FALSE(c->IsRewardedAdReady()) << "one show at a time";
        // A refused show returns false and drops its callbacks: "second" must not turn up in the
        // list compared below.
        EXPECT_FALSE(c->ShowRewardedAd([&] { calls.push_back("second"); }, {}));
        // The overlay has to be on screen before TapClose can find its button, and the close has
        // to be settled again before its callbacks have run.
        Settle();
        ASSERT_TRUE(TapClose());
        Settle();
        // The order matters as well as the content: the reward is reported before the close.
        EXPECT_EQ(calls, watched ? (std::vector<std::string>{"reward", "closed"}) : (std::vector<std::string>{"closed"}));
        EXPECT_FALSE(c->ShowingAd);
        EXPECT_EQ(2, AdsStandIn::LoadCount("rewarded-1")) << "a fresh ad is loaded after the show";
        EXPECT_TRUE(c->IsRewardedAdReady());
    }
}

TEST_F(SdkThreadAdNetworkControllerTest, NoAppOpenAdOnReturnBeforeARemoteResultAllowsIt) {
    AdNetworkController* c = StartController();
    // An ad is loaded and unexpired, so the refusals below cannot be put down to a missing ad.
    ASSERT_TRUE(c->IsAppOpenAdAvailable());

    LeaveAndReturn();  // no RemoteValues at all
    EXPECT_EQ(AdOverlay::Current(), nullptr);

    // Offline with only a cache: the cached result leaves every setting as constructed.
    std::ofstream(CachePath()) << R"({"isShowingAppOpen": true})";
    // The temporary stream above closes at the end of its statement, so the cache is on disk
    // before this component exists.
    auto* remote = Runtime::ActiveScene()->CreateObject("Services")->AddComponent<RemoteValues>();
    FinishFetches();
    ASSERT_FALSE(remote->isShowingAppOpen) << "no usable result yet";
    LeaveAndReturn();
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    EXPECT_FALSE(c->isShowingAppOpenAd);
    // Logged although no ad is on screen, so the wording does not tell which condition refused the
    // show.
    EXPECT_TRUE(engine::Log::Contains("Showing Ad Thats Why No App Open"));
    EXPECT_TRUE(engine::Log::Contains("App State changed to : Background"));
}

TEST_F(SdkThreadAdNetworkControllerTest, AppOpenAdShowsOnReturnNotAgainWhileItIsUpAndTheReloadedOneShowsNextTime) {
    MakeRemote();
    AdNetworkController* c = StartController();
    // Kept so that the first ad can still be checked as destroyed, and told apart from its
    // replacement, after the reload.
    auto first = c->appOpenAd;

    Application::NotifyFocus(false);
    Settle();
    EXPECT_EQ(AdOverlay::Current(), nullptr) << "going to the background shows nothing";
    Application::NotifyFocus(true);
    Settle();
    ASSERT_NE(AdOverlay::Current(), nullptr);
    EXPECT_TRUE(c->ShowingAd);
    EXPECT_TRUE(c->isShowingAppOpenAd);

    // The player followed the ad and came back: the ad itself is still up.
    c->ShowingAd = false;
    // ShowingAd was cleared by hand, so this return checks that an app-open ad on screen blocks a
    // second show without the help of that flag.
    LeaveAndReturn();
    EXPECT_EQ(AdOverlay::Current()->adUnitId(), "app-open");
    EXPECT_EQ(AdsStandIn::LoadCount("app-open"), 1);

    ASSERT_TRUE(TapClose());
    Settle();
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    EXPECT_FALSE(c->ShowingAd);
    EXPECT_FALSE(c->isShowingAppOpenAd);
    EXPECT_TRUE(first->IsDestroyed());
    // One load from start-up and one started by the close, which is what makes the next return
    // able to show an ad again.
    EXPECT_EQ(AdsStandIn::LoadCount("app-open"), 2);
    ASSERT_TRUE(c->appOpenAd);
    EXPECT_NE(c->appOpenAd, first);

    LeaveAndReturn();
    ASSERT_NE(AdOverlay::Current(), nullptr);
    EXPECT_TRUE(c->ShowingAd);
}

TEST_F(SdkThreadAdNetworkControllerTest, AnExpiredAppOpenAdIsNeitherShownNorReplaced) {
    MakeRemote();
    AdNetworkController* c = StartController();
    // Moves the expiry one second into the past instead of waiting out the four hours.
    c->appOpenExpireTime = std::chrono::system_clock::now() - std::chrono::seconds(1);
    EXPECT_FALSE(c->IsAppOpenAdAvailable());

    // The second return would show a replacement if the first had started loading one.
    LeaveAndReturn();
    LeaveAndReturn();
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    EXPECT_TRUE(c->appOpenAd) << "held, expired";
    EXPECT_EQ(AdsStandIn::LoadCount("app-open"), 1);
}

TEST_F(SdkThreadAdNetworkControllerTest, ALoadErrorOrAFailureToPresentEndsAppOpenAdsForTheRun) {
    MakeRemote();
    {
        ConfigureAds(R"({"units": {"app-open": {"fill": false, "error": "Network error"}}})");
        AdNetworkController* c = StartController();
        EXPECT_FALSE(c->appOpenAd);
        EXPECT_TRUE(engine::Log::Contains("Network error"));
        LeaveAndReturn();
        EXPECT_EQ(AdOverlay::Current(), nullptr);
        EXPECT_EQ(AdsStandIn::LoadCount("app-open"), 1);
        // The first controller has to be gone before the next is created, since a later controller
        // does not become the instance while an earlier one holds that place.
        Runtime::Destroy(c->gameObject());
        Step(1);
    }
    // Starts the load counts again from zero, so the final count of 1 is the second controller's
    // own start-up load.
    ResetAds();
    ConfigureAds(R"({"units": {"app-open": {"presentFails": true}}})");
    AdNetworkController* c = StartController();
    ASSERT_TRUE(c->appOpenAd);
    // Presenting this ad would fail and drop it. That it is still held after the call proves the
    // show was refused before presenting was tried.
    c->ShowingAd = true;
    c->ShowAppOpenAd();
    Settle();
    EXPECT_TRUE(c->appOpenAd) << "refused while another ad is up";
    c->ShowingAd = false;

    // With the flag down the show is tried and fails: the ad is released and both flags end up
    // false, so other ads are not blocked.
    LeaveAndReturn();
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    EXPECT_FALSE(c->appOpenAd);
    EXPECT_FALSE(c->isShowingAppOpenAd);
    EXPECT_FALSE(c->ShowingAd);
    LeaveAndReturn();
    EXPECT_EQ(AdsStandIn::LoadCount("app-open"), 1) << "no new load after a failure to present";
}

TEST_F(SdkThreadAdNetworkControllerTest, ARewardedFailureClearsShowingAdUnderTheAppOpenAdWhichStillBlocksASecondShow) {
    MakeRemote();
    AdNetworkController* c = StartController();
    LeaveAndReturn();
    ASSERT_NE(AdOverlay::Current(), nullptr);
    ASSERT_TRUE(c->ShowingAd);

    ConfigureAds(R"({"units": {"rewarded-1": {"fill": false}}})");
    // The failed load clears ShowingAd 0.8 s later, even though the flag was raised by the
    // app-open ad. The limit of 1.5 s leaves room for that delay and the rounds before it.
    c->RequestAndLoadRewardedAd();
    ASSERT_TRUE(RunUntil([&] { return !c->ShowingAd; }, 1.5));
    EXPECT_NE(AdOverlay::Current(), nullptr) << "the app-open ad is still up";

    LeaveAndReturn();
    EXPECT_TRUE(engine::Log::Contains("Showing Ad Thats Why No App Open"));
    EXPECT_EQ(AdsStandIn::LoadCount("app-open"), 1);
    ASSERT_TRUE(TapClose());
    Settle();
    EXPECT_EQ(AdOverlay::Current(), nullptr);
}

TEST_F(SdkThreadAdNetworkControllerTest, StatusLinesReachTheLogOnTheFrameLoop) {
    auto* c = Runtime::ActiveScene()->CreateObject("AdNetwork")->AddComponent<AdNetworkController>();
    c->PrintStatus("status line for the frame loop");
    // PrintStatus only queues the line. Step runs a frame without pumping the SDK threads, so the
    // line arrives through the frame loop alone.
    EXPECT_FALSE(engine::Log::Contains("status line for the frame loop"));
    Step(1);
    EXPECT_TRUE(engine::Log::Contains("status line for the frame loop"));
}

TEST_F(SdkThreadAdNetworkControllerTest, AControllerDestroyedWhileTheSdkIsAnsweringHearsNothingMore) {
    MakeRemote();
    auto* c = Runtime::ActiveScene()->CreateObject("AdNetwork")->AddComponent<AdNetworkController>();
    Step(1);  // start-up asked for
    Round();  // initialised: the loads go out next frame
    // Destroyed between initialisation and the answers to the first loads, so whatever is still on
    // its way must find no controller to call.
    Runtime::Destroy(c->gameObject());
    Step(1);
    Application::NotifyFocus(false);
    Application::NotifyFocus(true);
    Settle();
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    EXPECT_EQ(AdNetworkController::Instance(), nullptr);
}

TEST_F(SdkThreadAdNetworkControllerTest, OnlyTheFirstControllerIsTheInstanceAndALaterOneStays) {
    auto* first = Runtime::ActiveScene()->CreateObject("A")->AddComponent<AdNetworkController>();
    auto* second = Runtime::ActiveScene()->CreateObject("B")->AddComponent<AdNetworkController>();
    // A frame runs before the checks, so a duplicate that removed itself at start-up would be
    // noticed.
    Step(1);
    EXPECT_EQ(AdNetworkController::Instance(), first);
    EXPECT_FALSE(second->gameObject()->isDestroyed());
}

}  // namespace

namespace {

// Derives from the controller fixture for its ad settings and StartController. The tests of that
// fixture are not run again here, because TEST_F ties each test to the class it names.
class VideoGemsButtonTest : public SdkThreadAdNetworkControllerTest {
protected:
    /// The "+" beside the gems, with the game's own toast for what it says.
    VideoGemsButton* MakePlus() {
        // The test has its own content root, so the toast template is copied over from the saved
        // one for Toast to find.
        std::ifstream toast(savedContentRoot_ + "/templates/Toast.json");
        std::stringstream text;
        text << toast.rdbuf();
        WriteContent("templates/Toast.json", text.str());
        GameObject* canvas = Runtime::ActiveScene()->CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* plus = Runtime::ActiveScene()->CreateObject("Plus", canvas);
        plus->AddComponent<engine::RectTransform>();
        plus->AddComponent<engine::Image>();
        plus->AddComponent<engine::Button>();
        return plus->AddComponent<VideoGemsButton>();
    }
};

TEST_F(VideoGemsButtonTest, AWatchedVideoPays25GemsOnceAndWithoutOneTheButtonSaysNoVideoNow) {
    VideoGemsButton* plus = MakePlus();
    Step();
    plus->OnTap();
    ASSERT_NE(Toast::Current(), nullptr) << "no controller, so no video";
    EXPECT_EQ(Toast::Current()->label->text(), "No video now");
    EXPECT_NE(plus->GetComponent<engine::Image>()->color(), engine::Color::White()) << "dimmed while no video is loaded";

    StartController();
    const int gems = PlayerPrefsManager::gemsCount();
    // The first tap starts the show; the second is refused while it runs, which is why the balance
    // below grows by 25 and not 50.
    plus->OnTap();
    plus->OnTap();  // a second tap while the video plays
    Settle();
    ASSERT_NE(AdOverlay::Current(), nullptr);
    EXPECT_EQ(PlayerPrefsManager::gemsCount(), gems) << "paid only once the video is over";
    ASSERT_TRUE(TapClose());
    Settle();
    EXPECT_EQ(PlayerPrefsManager::gemsCount(), gems + 25);
    ASSERT_TRUE(RunUntil([] { return AdNetworkController::Instance()->IsRewardedAdReady(); }, 2.0));
    // The ad may become ready after the button has had its turn in that frame, so one more frame
    // lets it return to white.
    Round();
    EXPECT_EQ(plus->GetComponent<engine::Image>()->color(), engine::Color::White());
}

}  // namespace
