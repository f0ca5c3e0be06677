#include "game/placements/MediationController.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/placements/AdsTestSupport.h"
#include "game/services/RemoteValues.h"

using engine::Runtime;
using sdk::ads::AdsStandIn;
using sdk::mediation::MediationSdk;

namespace {

TEST(MediationRetryDelay, DoublesFromTwoSecondsUpToSixtyFour) {
    // The delay is 2 to the power of the attempt, with the exponent held at 6: attempt 1 gives 2,
    // attempt 6 gives 64, and attempt 7 stays at 64.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64, 64};
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(MediationController::RetryDelay(n), expected[n - 1]) << "attempt " << n;
    // 2 to the power of 1000 does not fit in a float, so this checks that the cap also holds far
    // beyond the table.
    EXPECT_EQ(MediationController::RetryDelay(1000), 64.0f);
}

class SdkThreadMediationControllerTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        WriteAdSettings();
    }

    MediationController* StartController() {
        auto* c = Runtime::ActiveScene()->CreateObject("Mediation")->AddComponent<MediationController>();
        Settle();
        return c;
    }

    /// Gaps between the loads asked for `unit`, in game seconds.
    static std::vector<double> Gaps(const std::string& unit) {
        auto times = MediationSdk::LoadRequestTimes(unit);
        std::vector<double> gaps;
        // Starting at 1 pairs each request with the one before it, so n requests give n - 1 gaps,
        // and none or one gives an empty list.
        for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
        return gaps;
    }

    // Eight frames a second keep the long waits short: 254 s of delays take about 2,000 rounds
    // instead of some 15,000 at 1/60 s. The value is also exact in binary.
    static constexpr float kDt = 0.125f;
};

TEST_F(SdkThreadMediationControllerTest, StartUpLoadsBothAdsAndCreatesTheBannerHiddenAtTheBottom) {
    MediationController* c = StartController();
    EXPECT_EQ(c->BannerAdUnitId, "m-banner") << "ids the scene left empty come from AdSettings";
    EXPECT_TRUE(MediationSdk::IsInitialized());
    EXPECT_TRUE(MediationSdk::IsInterstitialReady("m-inter"));
    EXPECT_TRUE(MediationSdk::IsRewardedAdReady("m-rewarded"));
    EXPECT_TRUE(MediationSdk::BannerExists("m-banner"));
    EXPECT_FALSE(MediationSdk::IsBannerShowing("m-banner"));
    EXPECT_EQ(c->interstitialRetryAttempt, 0);
    EXPECT_EQ(c->rewardedRetryAttempt, 0);
    EXPECT_FALSE(engine::Log::Contains("test-key")) << "the SDK key is never logged";

    Step(600);
    EXPECT_EQ(MediationSdk::LoadRequestTimes("m-inter").size(), 1u) << "a loaded ad stays loaded";
}

TEST_F(SdkThreadMediationControllerTest, FailedLoadsRetryAfterGrowingDelaysWithIndependentCounters) {
    // The interstitial never fills; the rewarded ad fills on its third try.
    ConfigureAds(R"({"units": {"m-inter": {"fill": false, "errorCode": 204}, "m-rewarded": {"failFirst": 2}}})");
    auto* c = Runtime::ActiveScene()->CreateObject("Mediation")->AddComponent<MediationController>();
    // Nine requests are needed for eight gaps. The delays add up to 2 + 4 + 8 + 16 + 32 + 3 * 64 =
    // 254 s, well inside the limit of 400.
    ASSERT_TRUE(RunUntil([] { return MediationSdk::LoadRequestTimes("m-inter").size() >= 9; }, 400, kDt));

    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    auto gaps = Gaps("m-inter");
    ASSERT_EQ(gaps.size(), 8u);
    for (size_t i = 0; i < gaps.size(); ++i) {
        // The answer reaches the frame loop one round after the request.
        EXPECT_GE(gaps[i], expected[i]) << "retry " << i + 1;
        // Three frames of slack are 0.375 s, so the first gap may lie anywhere from 2 to 2.375 s.
        EXPECT_LE(gaps[i], expected[i] + 3 * kDt) << "retry " << i + 1;
    }
    EXPECT_TRUE(engine::Log::Contains("NoFill"));
    // The ninth request has gone out but is not answered yet, so only eight failures are counted.
    EXPECT_EQ(c->interstitialRetryAttempt, 8);

    auto rewardedGaps = Gaps("m-rewarded");
    ASSERT_EQ(rewardedGaps.size(), 2u) << "two retries, then loaded";
    EXPECT_LE(rewardedGaps[0], 2 + 3 * kDt);
    EXPECT_GE(rewardedGaps[1], 4);
    // The successful third try sets the counter back to 0, while the interstitial's stays at 8.
    EXPECT_EQ(c->rewardedRetryAttempt, 0);
    EXPECT_TRUE(MediationSdk::IsRewardedAdReady("m-rewarded"));
}

TEST_F(SdkThreadMediationControllerTest, ASuccessAfterFailuresStartsTheDelaysOverAtTwoSeconds) {
    ConfigureAds(R"({"units": {"m-inter": {"failFirst": 3}}})");
    auto* c = Runtime::ActiveScene()->CreateObject("Mediation")->AddComponent<MediationController>();
    // Three failures cost 2 + 4 + 8 = 14 s before the fourth request fills.
    ASSERT_TRUE(RunUntil([] { return MediationSdk::IsInterstitialReady("m-inter"); }, 60, kDt));
    EXPECT_EQ(c->interstitialRetryAttempt, 0);
    ASSERT_EQ(MediationSdk::LoadRequestTimes("m-inter").size(), 4u);

    ConfigureAds(R"({"units": {"m-inter": {"fill": false}}})");
    // This is the fifth request, as ConfigureAds keeps the history; the sixth is its retry, so the
    // last gap is the delay under test. Had the counter not been reset, the gap would be 16 s.
    c->LoadInterstitial();
    ASSERT_TRUE(RunUntil([] { return MediationSdk::LoadRequestTimes("m-inter").size() == 6; }, 60, kDt));
    double gap = Gaps("m-inter").back();
    EXPECT_GE(gap, 2);
    EXPECT_LE(gap, 2 + 3 * kDt);
    EXPECT_EQ(c->interstitialRetryAttempt, 1);
}

TEST_F(SdkThreadMediationControllerTest, ABannerThatFailsIsDroppedAndHideBannerNoLongerReachesIt) {
    struct Case {
        bool fills;
        bool exists;
        bool networkBanner;
        int hideCalls;
    };
    for (const Case& k : {Case{true, true, false, 1}, Case{false, false, true, 0}}) {
        SCOPED_TRACE(k.fills ? "banner fills" : "banner fails");
        Runtime::Reset();
        ResetAds();
        ConfigureAds(std::string(R"({"units": {"m-banner": {"fill": )") + (k.fills ? "true" : "false") + "}}}");
        // Has to exist before the controller starts, because the banner is answered inside
        // StartController and its failure shows in isShowingNetworkBanner.
        auto* remote = Runtime::ActiveScene()->CreateObject("Services")->AddComponent<RemoteValues>();
        MediationController* c = StartController();
        remote->MediationManager = c;

        EXPECT_EQ(MediationSdk::BannerExists("m-banner"), k.exists);
        EXPECT_EQ(remote->isShowingNetworkBanner, k.networkBanner);
        remote->HideBanner();
        // Counts the calls that reach the SDK: after a failed banner, HideBanner on the remote
        // settings must stop short of it.
        EXPECT_EQ(MediationSdk::HideBannerCalls(), k.hideCalls);
        EXPECT_FALSE(MediationSdk::IsBannerShowing("m-banner"));
        Step(600);
        EXPECT_EQ(MediationSdk::LoadRequestTimes("m-banner").size(), 1u) << "the banner is never created again";
    }
}

}  // namespace
