/*
 * Exercises how the analytics services start, and what becomes of events sent before, during or
 * after a failed start. The primary and secondary services answer through a callback on a later
 * frame, so the tests call Initialize, run a frame with Step and then look at the state, the
 * callback results and the recorder. The secondary service also depends on a settings asset, which
 * the tests write, leave out or take from the saved content root. The dependency check of the
 * event service differs in that it completes on another thread and is waited for through its
 * future.
 */
#include <gtest/gtest.h>

#include <thread>

#include "game/sdk/SdkTest.h"

using sdk::AnalyticsRecorder;
using sdk::PrimaryAnalytics;
using sdk::SecondaryAnalytics;

namespace {

class AnalyticsServicesTest : public SdkTest {
protected:
    // Counts matching lines at every log level, so it can also prove that a text was not logged at
    // all.
    static size_t LogLinesContaining(const std::string& fragment) {
        size_t n = 0;
        for (const auto& line : engine::Log::Lines())
            if (line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
    // The argument is spliced in unquoted as the value of "desktop", so it has to be a complete
    // JSON object.
    void WriteSecondarySettings(const std::string& desktop) {
        WriteContent("assets/SecondaryAnalyticsSettings.json",
                     R"({"type": "SecondaryAnalyticsSettings", "desktop": )" + desktop + "}");
    }
};

TEST_F(AnalyticsServicesTest, PrimaryStartsOnALaterFrameAndASecondStartIsHarmless) {
    std::vector<bool> outcomes;
    PrimaryAnalytics::Initialize([&](bool ok) { outcomes.push_back(ok); });
    // This second call comes while the first start is still pending; its callback must be answered
    // too, yet the service may log "ready" only once.
    PrimaryAnalytics::Initialize([&](bool ok) { outcomes.push_back(ok); });
    EXPECT_EQ(PrimaryAnalytics::state(), PrimaryAnalytics::State::Starting);
    EXPECT_TRUE(outcomes.empty());
    PrimaryAnalytics::NewDesignEvent("Early");
    Step(1);
    EXPECT_EQ(PrimaryAnalytics::state(), PrimaryAnalytics::State::Ready);
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
    EXPECT_EQ(LogLinesContaining("Primary analytics: ready"), 1u);
    EXPECT_EQ(AnalyticsRecorder::Records("primary").size(), 1u) << "events before the start are kept";
}

TEST_F(AnalyticsServicesTest, SecondaryStartsFromItsSettingsAndNeverLogsTheKey) {
    WriteSecondarySettings(R"({"enabled": true, "gameId": "game-42", "sdkKey": "very-secret-key"})");
    std::vector<std::pair<bool, std::string>> outcomes;
    SecondaryAnalytics::Initialize([&](bool ok, const std::string& m) { outcomes.push_back({ok, m}); });
    SecondaryAnalytics::Initialize([&](bool ok, const std::string& m) { outcomes.push_back({ok, m}); });
    Step(1);
    EXPECT_EQ(SecondaryAnalytics::state(), SecondaryAnalytics::State::Ready);
    EXPECT_EQ(SecondaryAnalytics::gameId(), "game-42");
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].first);
    EXPECT_TRUE(outcomes[1].first) << "the second start reports the running service";
    SecondaryAnalytics::LogEvent("Spinner_Click");
    EXPECT_EQ(AnalyticsRecorder::Records("secondary").size(), 1u);
    // The key is searched for in both outputs, the engine log and the event file, after a start
    // and an event have had the chance to write it.
    EXPECT_EQ(LogLinesContaining("very-secret-key"), 0u);
    EXPECT_EQ(ReadText(dataDir_ / "analytics.jsonl").find("very-secret-key"), std::string::npos);
}

TEST_F(AnalyticsServicesTest, SecondaryStartFailuresComeThroughTheCallback) {
    struct Case {
        const char* what;
        const char* desktop;  // null: no settings asset at all
        SecondaryAnalytics::State state;
        // Records expected after one LogEvent: a failed start still records the event, while a
        // service disabled in its settings drops it.
        size_t eventsKept;
    };
    const Case cases[] = {
        {"no asset", nullptr, SecondaryAnalytics::State::Failed, 1},
        {"no key", R"({"enabled": true, "gameId": "g", "sdkKey": ""})", SecondaryAnalytics::State::Failed, 1},
        {"no game id", R"({"enabled": true, "gameId": "", "sdkKey": "k"})", SecondaryAnalytics::State::Failed, 1},
        {"disabled", R"({"enabled": false, "gameId": "g", "sdkKey": "k"})", SecondaryAnalytics::State::Disabled, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a clean start: the service state, the recorded events, the loaded assets
        // and the settings file all carry over from the previous case otherwise.
        SecondaryAnalytics::ResetForTesting();
        AnalyticsRecorder::Clear();
        engine::AssetDatabase::Clear();
        std::filesystem::remove(contentDir_ / "assets/SecondaryAnalyticsSettings.json");
        // A case without settings still points the content root at the test directory, so that the
        // lookup finds nothing there.
        if (c.desktop) WriteSecondarySettings(c.desktop);
        else engine::ContentPaths::SetRoot(contentDir_.string());
        // Both flags start at the opposite of the expected result, so the checks pass only if the
        // callback ran and reported failure.
        bool reported = false, ok = true;
        SecondaryAnalytics::Initialize([&](bool o, const std::string&) { reported = true, ok = o; });
        Step(1);
        EXPECT_TRUE(reported);
        EXPECT_FALSE(ok);
        EXPECT_EQ(SecondaryAnalytics::state(), c.state);
        SecondaryAnalytics::LogEvent("Battle_win");
        EXPECT_EQ(AnalyticsRecorder::Records("secondary").size(), c.eventsKept);
    }
}

TEST_F(AnalyticsServicesTest, TheShippedSecondarySettingsStartTheServiceOnThisPlatform) {
    engine::ContentPaths::SetRoot(savedContentRoot_);
    // Drops loaded assets after the switch of root, so the settings are looked up under the new
    // one.
    engine::AssetDatabase::Clear();
    bool ok = false;
    SecondaryAnalytics::Initialize([&](bool o, const std::string&) { ok = o; });
    Step(1);
    EXPECT_TRUE(ok);
    // Keeps assets loaded from this root from reaching later tests.
    engine::AssetDatabase::Clear();
}

// Runs without the SdkTest fixture, so it has to undo the simulated status itself through
// ResetForTesting.
TEST(SdkThreadEventAnalyticsTest, DependencyCheckCompletesOnAnotherThread) {
    std::thread::id checkedOn;
    // Starts at a status other than the simulated one, so a callback that never ran is noticed.
    sdk::DependencyStatus seen = sdk::DependencyStatus::UnavailableOther;
    sdk::EventAnalytics::SetSimulatedDependencyStatus(sdk::DependencyStatus::UnavailableUpdating);
    auto done = sdk::EventAnalytics::CheckAndFixDependenciesAsync([&](sdk::DependencyStatus status) {
        checkedOn = std::this_thread::get_id();
        seen = status;
    });
    // The callback writes both captured locals from another thread, so they may be read only after
    // this wait.
    done.wait();
    sdk::EventAnalytics::ResetForTesting();
    EXPECT_NE(checkedOn, std::this_thread::get_id());
    EXPECT_EQ(seen, sdk::DependencyStatus::UnavailableUpdating);
    // Pins the numeric value of the enumerator, which a reordering of the enum would silently
    // change.
    EXPECT_EQ(static_cast<int>(sdk::DependencyStatus::UnavailableOther), 7);
}

}  // namespace
