#pragma once

#include <functional>
#include <string>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/sdk/SdkTest.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/AdsStandIn.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/mediation/MediationSdk.h"

/// An SDK test with both ad stand-ins fresh and in test mode: their SDK threads answer only when
/// pumped, so every test decides when the SDKs call back while the calls still come from the
/// SDKs' own threads.
class AdsTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        ResetAds();
        sdk::ads::AdsStandIn::SetManualPump(true);
    }
    void TearDown() override {
        // Controllers go first, so nothing of theirs is left for the SDK threads to call.
        engine::Runtime::Reset();
        ResetAds();
        sdk::ads::AdsStandIn::SetManualPump(false);
        SdkTest::TearDown();
    }

    static void ResetAds() {
        sdk::ads::MobileAds::ResetForTesting();
        sdk::mediation::MediationSdk::ResetForTesting();
        engine::MainThreadQueue::Drain();
    }

    /// One round: the SDK threads answer what they were asked, then one frame runs.
    static void Round(float dt = 1.0f / 60.0f) {
        sdk::ads::AdsStandIn::Pump();
        Step(1, dt);
    }

    /// Rounds until neither the SDK threads nor the frame loop hold work (at most `rounds`).
    static void Settle(int rounds = 50) {
        for (int i = 0; i < rounds; ++i) {
            Round();
            if (sdk::ads::AdsStandIn::PendingJobs() == 0 && engine::MainThreadQueue::Pending() == 0) return;
        }
        ADD_FAILURE() << "the ad stand-ins did not settle in " << rounds << " rounds";
    }

    /// Rounds of `dt` until `done` holds; false when it did not within `seconds` of game time.
    static bool RunUntil(const std::function<bool()>& done, double seconds, float dt = 1.0f / 60.0f) {
        double end = engine::Time::time() + seconds;
        while (!done()) {
            if (engine::Time::time() > end) return false;
            Round(dt);
        }
        return true;
    }

    /// Sets the stand-ins' behaviour from a JSON text (the --ads file format).
    static void ConfigureAds(const std::string& json, bool headless = false) {
        sdk::ads::AdsConfig config;
        std::string error;
        ASSERT_TRUE(sdk::ads::AdsConfig::Parse(nlohmann::json::parse(json), config, error)) << error;
        sdk::ads::AdsStandIn::Configure(std::move(config));
        sdk::ads::AdsStandIn::Configure("", headless);
    }

    /// Writes an AdSettings asset with the test's unit ids into the test's content.
    void WriteAdSettings() {
        WriteContent("assets/AdSettings.json", R"({
            "type": "AdSettings",
            "InterstitialId": "inter-1", "InterstitialId2": "inter-2", "InterstitialId3": "inter-3",
            "RewardedId": "rewarded-1", "RewardedId2": "rewarded-2", "RewardedId3": "rewarded-3",
            "AppOpenId": "app-open", "testDeviceId": "0123456789ABCDEF0123456789ABCDEF",
            "MediationSdkKey": "test-key", "MediationInterstitialId": "m-inter",
            "MediationRewardedId": "m-rewarded", "MediationBannerId": "m-banner"})");
    }

    /// Closes the ad overlay on screen by its close button, as a tap would.
    static bool TapClose() {
        sdk::ads::AdOverlay* overlay = sdk::ads::AdOverlay::Current();
        if (!overlay) return false;
        engine::GameObject* close = overlay->gameObject()->FindChild("CloseButton");
        if (!close || !close->GetComponent<engine::Button>()) return false;
        close->GetComponent<engine::Button>()->onClick.Invoke();
        return true;
    }
};
