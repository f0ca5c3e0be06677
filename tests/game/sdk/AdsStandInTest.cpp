#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/placements/AdsTestSupport.h"
#include "sdk/ads/AppOpenAd.h"
#include "sdk/ads/AppStateEventNotifier.h"
#include "sdk/ads/InterstitialAd.h"

using sdk::ads::AdOverlay;
using sdk::ads::AdsConfig;
using sdk::ads::AdsStandIn;
using sdk::ads::AppState;

namespace {

TEST(AdsConfig, ReadsEveryKeyAndUnitsStartFromTheDefaults) {
    AdsConfig config;
    std::string error;
    ASSERT_TRUE(AdsConfig::Parse(nlohmann::json::parse(R"({
        "units": {"a": {"failFirst": 2, "presentFails": true}, "b": {"fill": 0.25, "error": "Timeout", "errorCode": 2}},
        "initLatency": 0, "overlaySeconds": 3, "seed": 9,
        "default": {"fill": false, "latency": 1.5}})"),
                                config, error))
        << error;
    EXPECT_EQ(config.initLatency, 0);
    EXPECT_EQ(config.overlaySeconds, 3);
    EXPECT_EQ(config.seed, 9u);
    // A boolean is accepted as a chance: false reads as 0. Unit a names neither fill nor latency,
    // so both come from the default block, while its own failFirst and presentFails are laid over
    // it.
    EXPECT_EQ(config.For("a").fill, 0) << "from the defaults, though they come later in the file";
    EXPECT_EQ(config.For("a").latency, 1.5);
    EXPECT_EQ(config.For("a").failFirst, 2);
    EXPECT_TRUE(config.For("a").presentFails);
    EXPECT_EQ(config.For("b").fill, 0.25);
    EXPECT_EQ(config.For("b").error, "Timeout");
    EXPECT_EQ(config.For("unlisted").latency, 1.5);

    AdsConfig defaults;
    EXPECT_EQ(defaults.For("any").fill, 1) << "by default every unit fills";
    EXPECT_EQ(defaults.For("any").latency, 0.5) << "after half a second";
}

TEST(AdsConfig, RejectsWhatItCannotUseAndNamesIt) {
    // Each pair holds an input and a piece its error must contain. Nested settings are reported
    // with their path, such as units.x.presentFails, so a wrong entry can be found in a long file.
    // Range errors count as well: a fill of 2 exceeds certainty, and a latency of -1 or 31 lies
    // outside the accepted span.
    const std::pair<const char*, const char*> cases[] = {
        {"[]", "JSON object"},
        {R"({"fills": true})", "unknown key fills"},
        {R"({"default": {"fill": 2}})", "fill"},
        {R"({"default": {"latency": -1}})", "latency"},
        {R"({"default": {"latency": 31}})", "latency"},
        {R"({"units": []})", "units"},
        {R"({"units": {"x": {"presentFails": "yes"}}})", "units.x.presentFails"},
        {R"({"units": {"x": {"colour": 1}}})", "units.x: unknown key colour"},
        {R"({"overlaySeconds": "5"})", "overlaySeconds"},
    };
    for (const auto& [text, fragment] : cases) {
        AdsConfig config;
        // A marker that differs from any parsed value. Finding 7 afterwards shows that a rejected
        // document does not overwrite the caller's configuration.
        config.initLatency = 7;
        std::string error;
        EXPECT_FALSE(AdsConfig::Parse(nlohmann::json::parse(text), config, error)) << text;
        EXPECT_NE(error.find(fragment), std::string::npos) << text << " -> " << error;
        EXPECT_EQ(config.initLatency, 7) << "left as it was";
    }
}

// The empty class gives these tests a suite name of their own while keeping the shared set-up. The
// thread tests further down get another in the same way, so either group can be selected by name.
class AdsStandInTest : public AdsTest {};

TEST_F(AdsStandInTest, AnAdsFileThatCannotBeReadIsReportedAndTheDefaultsStay) {
    EXPECT_FALSE(AdsStandIn::Configure((contentDir_ / "missing.json").string(), false));
    // Valid JSON of the wrong shape, so this exercises the rejection of content, whereas the
    // missing file above fails before there is any content.
    std::string bad = WriteFile("bad.json", "{\"units\": 3}");
    EXPECT_FALSE(AdsStandIn::Configure(bad, false));
    EXPECT_EQ(AdsStandIn::Config().defaults.latency, 0.5);
    std::string good = WriteFile("good.json", R"({"default": {"latency": 2}})");
    EXPECT_TRUE(AdsStandIn::Configure(good, true));
    EXPECT_EQ(AdsStandIn::Config().defaults.latency, 2);
    EXPECT_TRUE(AdsStandIn::headless());
}

TEST_F(AdsStandInTest, LoadsFailTheirFirstNThenFollowTheFillChance) {
    ConfigureAds(R"({"units": {"a": {"failFirst": 2}, "never": {"fill": 0}, "half": {"fill": 0.5}}, "seed": 3})");
    // With failFirst at 2, loads one and two fail and the third goes by the fill chance, which is
    // 1 by default.
    EXPECT_FALSE(AdsStandIn::NextLoad("a").fills);
    auto second = AdsStandIn::NextLoad("a");
    EXPECT_FALSE(second.fills);
    EXPECT_EQ(second.error.message, "No fill.");
    EXPECT_TRUE(AdsStandIn::NextLoad("a").fills);
    EXPECT_FALSE(AdsStandIn::NextLoad("never").fills);
    int filled = 0;
    // About 100 of 200 loads should fill. The standard deviation is roughly 7, so the bounds of 60
    // and 140 leave more than five deviations on either side.
    for (int i = 0; i < 200; ++i) filled += AdsStandIn::NextLoad("half").fills;
    EXPECT_GT(filled, 60);
    EXPECT_LT(filled, 140);
    // Failed loads are counted too, and the loads of the other units are not: two failures and one
    // fill make 3.
    EXPECT_EQ(AdsStandIn::LoadCount("a"), 3);
}

TEST_F(AdsStandInTest, TheOverlayCoversTheScreenAboveEverythingAndItsCloseButtonDismissesIt) {
    int closed = 0;
    AdOverlay* overlay = AdOverlay::Present("unit", [&] { ++closed; });
    ASSERT_EQ(AdOverlay::Current(), overlay);
    engine::GameObject* root = overlay->gameObject();
    // Either form of persistence will do. What matters is that the overlay does not belong to a
    // scene that a load would replace while the ad is up.
    EXPECT_TRUE(root->dontDestroyOnLoad() || root->scene() == &engine::Runtime::PersistentScene());
    ASSERT_NE(root->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(root->GetComponent<engine::Canvas>()->sortingOrder(), AdOverlay::kSortingOrder);
    EXPECT_EQ(root->FindChild("Title")->GetComponent<engine::Text>()->text(), "Ad");
    EXPECT_EQ(root->FindChild("CloseButton/Label")->GetComponent<engine::Text>()->text(), "Close");

    Step(600);
    EXPECT_EQ(AdOverlay::Current(), overlay) << "outside headless runs only a tap closes it";
    ASSERT_TRUE(TapClose());
    // Tapped again before a frame has passed, so the overlay must stop accepting taps at the first
    // one, and its callback must run once. That its object is gone is checked after the next
    // frame.
    EXPECT_FALSE(TapClose()) << "closed already";
    EXPECT_EQ(closed, 1);
    Step(1);
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    EXPECT_EQ(engine::Runtime::Find("AdOverlay"), nullptr);
}

TEST_F(AdsStandInTest, InAHeadlessRunTheOverlayClosesItselfAfterTheConfiguredTime) {
    ConfigureAds(R"({"overlaySeconds": 2})", true);
    int closed = 0;
    AdOverlay::Present("unit", [&] { ++closed; });
    Step(110);  // 1.83 s
    EXPECT_EQ(closed, 0);
    // The total is now 122 frames, about 2.03 seconds, just past the configured 2.
    Step(12);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(AdOverlay::Current(), nullptr);
}

TEST_F(AdsStandInTest, ExecutorWorkRunsInTheNextFrameUnlessTheStandInsWereResetFirst) {
    int ran = 0;
    sdk::ads::MobileAdsEventExecutor::ExecuteInUpdate([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    Step(1);
    EXPECT_EQ(ran, 1);
    sdk::ads::MobileAdsEventExecutor::ExecuteInUpdate([&] { ++ran; });
    // The reset comes between queueing and the next frame and empties the queue, so work from one
    // test cannot run in the next.
    sdk::ads::MobileAds::ResetForTesting();
    Step(1);
    EXPECT_EQ(ran, 1);
}

class SdkThreadAdsStandInTest : public AdsTest {};

TEST_F(SdkThreadAdsStandInTest, PumpedJobsRunOnTheSdkThreadInPostingOrderIgnoringLatency) {
    std::vector<int> order;
    std::atomic<bool> offMainThread{true};
    auto main = std::this_thread::get_id();
    for (int i = 0; i < 5; ++i) {
        // The loop variable is copied because the job runs after the loop has ended. The delays
        // fall from 5 to 1 second, so ordering by due time would give 4, 3, 2, 1, 0; a pump
        // ignores them and keeps the posting order.
        AdsStandIn::AdNetworkThread().Post(
            [&, i] {
                order.push_back(i);
                if (std::this_thread::get_id() == main) offMainThread = false;
                if (i == 0) AdsStandIn::AdNetworkThread().Post([&] { order.push_back(99); });
            },
            5.0 - i);
    }
    EXPECT_EQ(AdsStandIn::PendingJobs(), 5u);
    // Runs the jobs on the SDK thread and returns when they are done, which is why the plain
    // vector can be read straight afterwards.
    AdsStandIn::Pump();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4})) << "a job posted while pumping waits for the next pump";
    AdsStandIn::Pump();
    EXPECT_EQ(order.back(), 99);
    EXPECT_TRUE(offMainThread);
}

TEST_F(SdkThreadAdsStandInTest, OutsideTestModeJobsRunByThemselvesEarliestDueFirst) {
    AdsStandIn::SetManualPump(false);
    std::mutex m;
    std::vector<int> order;
    std::promise<void> done;
    // The job with the 0.2 second delay is posted first, yet must run second. It also fulfils the
    // promise, so once the wait below ends both jobs have run.
    AdsStandIn::AdNetworkThread().Post(
        [&] {
            std::lock_guard lock(m);
            order.push_back(2);
            done.set_value();
        },
        0.2);
    AdsStandIn::AdNetworkThread().Post([&] {
        std::lock_guard lock(m);
        order.push_back(1);
    });
    // The limit turns a job that never runs into a failed test instead of an endless wait.
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    std::lock_guard lock(m);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(SdkThreadAdsStandInTest, InAHeadlessRunLatencyCountsInFrameTimeAndEachFrameWaitsForItsAnswers) {
    AdsStandIn::SetManualPump(false);
    ASSERT_TRUE(AdsStandIn::Configure("", true));
    std::atomic<int> ran{0};
    // Moves the frame clock on before anything is posted, so the delays below have to count from
    // the time of posting.
    Step(1, 0.1f);
    AdsStandIn::AdNetworkThread().Post([&] { ++ran; }, 0.45);
    AdsStandIn::MediationThread().Post([&] { ++ran; }, 0.05);
    Step(1, 0.1f);
    EXPECT_EQ(ran, 1) << "the mediation answer fell due in this frame";
    // Four frames after posting make 0.4 seconds, still short of 0.45. The fifth reaches 0.5 and
    // releases the network answer.
    Step(3, 0.1f);
    EXPECT_EQ(ran, 1) << "however long the wall clock took";
    Step(1, 0.1f);
    EXPECT_EQ(ran, 2);
}

TEST_F(SdkThreadAdsStandInTest, ShutdownEndsBothThreadsDroppingQueuedJobsAndALaterPostStartsAgain) {
    AdsStandIn::SetManualPump(false);
    std::atomic<int> ran{0};
    // These two promises hold the first job in place: started tells the test that it is running,
    // and release lets it finish.
    std::promise<void> started, release;
    std::shared_future<void> released = release.get_future().share();
    AdsStandIn::AdNetworkThread().Post([&] {
        started.set_value();
        released.wait();
        ++ran;
    });
    // The increments of 1, 10 and 100 make the final sum tell which jobs ran. The five-second
    // delays keep these two in the queue until the shutdown.
    AdsStandIn::AdNetworkThread().Post([&] { ran += 10; }, 5.0);
    AdsStandIn::MediationThread().Post([&] { ran += 100; }, 5.0);
    // Without this wait the shutdown could come before the first job had begun and drop it along
    // with the others.
    started.get_future().wait();
    // Shutdown blocks this thread until the running job ends, so the release has to come from
    // another thread. The short sleep gives Shutdown time to start waiting first.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release.set_value();
    });
    AdsStandIn::Shutdown();
    releaser.join();
    EXPECT_EQ(ran, 1) << "the running job finished; the queued ones were dropped";
    EXPECT_FALSE(AdsStandIn::AdNetworkThread().threadRunning());
    EXPECT_FALSE(AdsStandIn::MediationThread().threadRunning());

    std::promise<void> again;
    // A post after the shutdown must bring the thread back by itself; no separate start call is
    // made.
    AdsStandIn::MediationThread().Post([&] { again.set_value(); });
    EXPECT_EQ(again.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST_F(SdkThreadAdsStandInTest, ADestroyedAdHearsNoAnswerAndLoadAnswersComeFromTheSdkThread) {
    ConfigureAds(R"({"units": {"bad": {"fill": false, "error": "Nope"}}})");
    auto main = std::this_thread::get_id();
    std::atomic<int> loaded{0}, failed{0};
    // Starts as true and can only be lowered by a callback on the test's own thread. It is atomic,
    // like the counters, because callbacks write it from the SDK thread.
    std::atomic<bool> onSdkThread{true};
    auto good = sdk::ads::InterstitialAd::Create("good");
    good->OnAdLoaded.Add([&] {
        ++loaded;
        if (std::this_thread::get_id() == main) onSdkThread = false;
    });
    auto bad = sdk::ads::InterstitialAd::Create("bad");
    std::string message;
    bad->OnAdFailedToLoad.Add([&](const sdk::ads::AdError& e) {
        ++failed;
        message = e.GetMessage();
    });
    auto dropped = sdk::ads::InterstitialAd::Create("good");
    dropped->OnAdLoaded.Add([&] { ++loaded; });
    good->LoadAd({});
    bad->LoadAd({});
    dropped->LoadAd({});
    // Destroyed while its answer is still queued. Its unit would have filled, so a callback
    // reaching it would raise loaded to 2.
    dropped->Destroy();
    AdsStandIn::Pump();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(message, "Nope");
    EXPECT_TRUE(onSdkThread);
    EXPECT_TRUE(good->IsLoaded());
    EXPECT_FALSE(bad->IsLoaded());
}

TEST_F(SdkThreadAdsStandInTest, AnAppOpenAdShowsOnceAsAnOverlayAndReportsOpenedThenClosed) {
    std::shared_ptr<sdk::ads::AppOpenAd> ad;
    // The ad is handed over through the callback, so the pointer stays empty until the pump below
    // has delivered the answer.
    sdk::ads::AppOpenAd::Load("open", sdk::ads::ScreenOrientation::Portrait, {},
                              [&](std::shared_ptr<sdk::ads::AppOpenAd> a, const sdk::ads::AdError*) { ad = a; });
    AdsStandIn::Pump();
    ASSERT_TRUE(ad);
    std::mutex m;
    std::vector<std::string> heard;
    auto note = [&](std::string what) {
        std::lock_guard lock(m);
        heard.push_back(std::move(what));
    };
    ad->OnAdFullScreenContentOpened.Add([&] { note("opened"); });
    ad->OnAdImpressionRecorded.Add([&] { note("impression"); });
    ad->OnAdPaid.Add([&](const sdk::ads::AdValue& v) { note("paid " + v.currencyCode); });
    ad->OnAdFullScreenContentClosed.Add([&] { note("closed"); });
    ad->OnAdFullScreenContentFailed.Add([&](const sdk::ads::AdError&) { note("failed"); });

    ad->Show();
    // The overlay is up before any pump, so Show puts it on screen directly; the events about it
    // are what wait for the SDK thread.
    EXPECT_NE(AdOverlay::Current(), nullptr);
    AdsStandIn::Pump();
    // An ad can be shown once. This second attempt is made while the first overlay is still open,
    // which is why "failed" is heard before "closed".
    ad->Show();
    AdsStandIn::Pump();
    ASSERT_TRUE(TapClose());
    AdsStandIn::Pump();
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "impression", "paid USD", "failed", "closed"}));
}

TEST_F(SdkThreadAdsStandInTest, AppStateFollowsFocusAndPauseAndArrivesOnTheSdkThread) {
    std::mutex m;
    std::vector<AppState> states;
    std::atomic<bool> onSdkThread{true};
    auto main = std::this_thread::get_id();
    auto listening = sdk::ads::AppStateEventNotifier::Subscribe([&](AppState s) {
        std::lock_guard lock(m);
        states.push_back(s);
        if (std::this_thread::get_id() == main) onSdkThread = false;
    });
    // The app counts as away while it lacks focus or is paused. Losing focus reports Background,
    // the pause adds nothing, regained focus is not enough while still paused, and the end of the
    // pause reports Foreground: four notices, two changes.
    engine::Application::NotifyFocus(false);
    engine::Application::NotifyPause(true);  // already away: no second notice
    engine::Application::NotifyFocus(true);  // still paused
    engine::Application::NotifyPause(false);
    // Both changes were queued before this one pump, so it also shows that they are delivered in
    // the order they happened.
    AdsStandIn::Pump();
    std::lock_guard lock(m);
    EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
    EXPECT_TRUE(onSdkThread);
}

TEST_F(SdkThreadAdsStandInTest, TheMediationSdkAnswersOnTheFrameLoopAndCreatesBannersHidden) {
    using sdk::mediation::MediationSdk;
    ConfigureAds(R"({"units": {"gone": {"fill": false}}})");
    auto main = std::this_thread::get_id();
    bool onFrameLoop = true;
    // Plain variables are enough here, unlike in the tests above, because these callbacks run on
    // the frame loop, the thread the test itself steps.
    int loaded = 0, failed = 0;
    auto listening1 = MediationSdk::Banner::OnAdLoadedEvent.Subscribe([&](const std::string&, const sdk::mediation::AdInfo&) {
        ++loaded;
        onFrameLoop = onFrameLoop && std::this_thread::get_id() == main;
    });
    auto listening2 = MediationSdk::Banner::OnAdLoadFailedEvent.Subscribe(
        [&](const std::string&, const sdk::mediation::ErrorInfo&) { ++failed; });
    MediationSdk::CreateBanner("b", sdk::mediation::BannerPosition::BottomCenter);
    MediationSdk::CreateBanner("dropped", sdk::mediation::BannerPosition::BottomCenter);
    // Destroyed before its answer was pumped, so neither the loaded nor the failed event may be
    // raised for it.
    MediationSdk::DestroyBanner("dropped");
    EXPECT_TRUE(MediationSdk::BannerExists("b"));
    EXPECT_FALSE(MediationSdk::IsBannerShowing("b"));
    // An answer takes two stages: the pump lets the mediation thread produce it, and the next
    // frame hands it to the subscribers.
    AdsStandIn::Pump();
    EXPECT_EQ(loaded, 0) << "not before the frame loop runs";
    Step(1);
    EXPECT_EQ(loaded, 1) << "a banner destroyed while loading reports nothing";
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(onFrameLoop);
    // Loading alone does not show a banner. It appears on an explicit call, and hiding it again
    // takes effect without waiting for a frame.
    MediationSdk::ShowBanner("b");
    EXPECT_TRUE(MediationSdk::IsBannerShowing("b"));
    MediationSdk::HideBanner("b");
    EXPECT_FALSE(MediationSdk::IsBannerShowing("b"));
}

}  // namespace
