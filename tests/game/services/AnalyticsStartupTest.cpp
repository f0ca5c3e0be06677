/*
 * Starts the analytics components by hand in the active scene and checks the result from outside:
 * the recorder for what was sent, the services' static state, and the engine log. No frame passes
 * unless a test steps one, so the test decides when start-up work runs. The dependency check ends
 * on another thread, so tests that need its outcome step a frame or call ConfigureService, then
 * wait for the check or destroy the handler before they read anything.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/sdk/SdkTest.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/EventAnalyticsHandler.h"
#include "game/services/RemoteValues.h"

using engine::Runtime;
using sdk::AnalyticsRecorder;
using sdk::DependencyStatus;
using sdk::EventAnalytics;

namespace {

class AnalyticsStartupTest : public SdkTest {
protected:
    // A new object per call, so two calls give two competing handlers. The scene owns the result;
    // tests hold a borrowed pointer.
    EventAnalyticsHandler* MakeHandler(const std::string& name = "EventAnalytics") {
        return Runtime::ActiveScene()->CreateObject(name)->AddComponent<EventAnalyticsHandler>();
    }
    // The level must match exactly, while the fragment may sit anywhere in the line. The search is
    // case-sensitive, so "Available" is not found inside "UnavailablePermission".
    static bool Logged(engine::LogLevel level, const std::string& fragment) {
        for (const auto& line : engine::Log::Lines())
            if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
        return false;
    }
};

/// The event analytics dependency check completes on a thread of the service's own.
class SdkThreadEventAnalyticsHandlerTest : public AnalyticsStartupTest {};

TEST_F(AnalyticsStartupTest, BothStartersAskThePrimaryServiceToStartAndTheSecondRequestIsHarmless) {
    Runtime::ActiveScene()->CreateObject("Services")->AddComponent<RemoteValues>();
    Runtime::ActiveScene()->CreateObject("Starter")->AddComponent<AnalyticsEvents>();
    Step(2);
    // RemoteValues begins a fetch on a worker when it is created. Waiting here keeps that work
    // from running on into the checks.
    sdk::RemoteConfigService::WaitForWorkers();
    EXPECT_EQ(sdk::PrimaryAnalytics::state(), sdk::PrimaryAnalytics::State::Ready);
    EXPECT_TRUE(Logged(engine::LogLevel::Debug, "Primary analytics: already started"));
    size_t ready = 0;
    // Compares the whole text and adds 0 or 1 per line, so the "already started" line does not
    // count as a second start.
    for (const auto& line : engine::Log::Lines()) ready += line.text == "Primary analytics: ready";
    EXPECT_EQ(ready, 1u);
}

TEST_F(AnalyticsStartupTest, EventTestSendsOneDesignEventToThePrimaryService) {
    auto* starter = Runtime::ActiveScene()->CreateObject("Starter")->AddComponent<AnalyticsEvents>();
    // Called without stepping a frame, so the single record comes from this call and not from the
    // component's own frame work.
    starter->EventTest();
    auto records = AnalyticsRecorder::Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].service, "primary");
    EXPECT_EQ(records[0].kind, "design");
}

TEST_F(SdkThreadEventAnalyticsHandlerTest, TheFirstRunChecksDependenciesAndAnAvailableServiceIsConfigured) {
    EventAnalyticsHandler* handler = MakeHandler();
    EXPECT_EQ(handler->UserID, "TestUser");
    // This is the field's starting value, and the test expects the same value after a successful
    // check. The outcome has to be read from app and collectionEnabled instead.
    EXPECT_EQ(handler->dependencyStatus, DependencyStatus::UnavailableOther);
    EXPECT_EQ(handler->app.load(), nullptr);
    Step(1);
    // The step started the check and its completion sets app from the other thread, which is why
    // app is read with load() and not before this wait.
    handler->WaitForDependencyCheck();
    EXPECT_EQ(handler->app.load(), sdk::EventApp::DefaultInstance());
    EXPECT_TRUE(EventAnalytics::collectionEnabled());
    EXPECT_TRUE(Logged(engine::LogLevel::Debug, "Available"));
    EXPECT_EQ(handler->dependencyStatus, DependencyStatus::UnavailableOther) << "nothing changes it";
    EXPECT_FALSE(handler->serviceInitialized);
}

TEST_F(SdkThreadEventAnalyticsHandlerTest, AFailedCheckLogsTheStatusAndLeavesTheServiceUnconfigured) {
    // Has to be set before the frame that starts the check, since that is when the service is
    // asked.
    EventAnalytics::SetSimulatedDependencyStatus(DependencyStatus::UnavailablePermission);
    EventAnalyticsHandler* handler = MakeHandler();
    Step(1);
    handler->WaitForDependencyCheck();
    EXPECT_EQ(handler->app.load(), nullptr);
    EXPECT_FALSE(EventAnalytics::collectionEnabled());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "UnavailablePermission"));
}

TEST_F(SdkThreadEventAnalyticsHandlerTest, AHandlerDestroyedRightAfterItsCheckStartedWaitsForIt) {
    EventAnalyticsHandler* handler = MakeHandler();
    handler->ConfigureService();
    // No wait comes before this on purpose. The completion uses the handler, so destruction must
    // block until it has run; otherwise it would touch a destroyed object.
    Runtime::DestroyImmediate(handler->gameObject());
    EXPECT_TRUE(EventAnalytics::collectionEnabled()) << "the completion ran before the handler went";
}

TEST_F(AnalyticsStartupTest, TheFirstHandlerIsTheInstanceAndALaterOneStaysUnregistered) {
    EventAnalyticsHandler* first = MakeHandler("First");
    EventAnalyticsHandler* second = MakeHandler("Second");
    EXPECT_EQ(EventAnalyticsHandler::Instance(), first);
    // The later handler loses the Instance role but keeps its object, unlike a later RemoteValues,
    // which removes itself.
    EXPECT_NE(Runtime::Find("Second"), nullptr);
    EXPECT_NE(second, nullptr);
}

TEST_F(AnalyticsStartupTest, InitializeServiceSetsTheUserAndTheSession) {
    EventAnalyticsHandler* handler = MakeHandler();
    handler->InitializeService();
    EXPECT_TRUE(handler->serviceInitialized);
    EXPECT_TRUE(EventAnalytics::collectionEnabled());
    EXPECT_EQ(EventAnalytics::userId(), "TestUser");
    EXPECT_TRUE(EventAnalytics::userProperty(EventAnalytics::kUserPropertySignUpMethod).has_value());
    EXPECT_EQ(EventAnalytics::sessionTimeout(), std::chrono::minutes(30));
    std::vector<std::string> texts;
    for (const auto& line : engine::Log::Lines()) texts.push_back(line.text);
    auto enabling = std::find(texts.begin(), texts.end(), "Enabling data collection.");
    auto properties = std::find(texts.begin(), texts.end(), "Set user properties.");
    ASSERT_NE(enabling, texts.end());
    // Both iterators point into the same vector, so comparing them compares the order of the log
    // lines: collection is enabled before the user properties are set.
    EXPECT_LT(enabling, properties);
    handler->WaitForDependencyCheck();
}

TEST_F(AnalyticsStartupTest, ServiceEventsAreTheLoginEventAndAFixedProgressOfPointFour) {
    EventAnalyticsHandler* handler = MakeHandler();
    handler->LogServiceEvent();
    handler->LogServiceEvent(73.0f);
    handler->LogServiceEvent(-1.0f);
    auto records = AnalyticsRecorder::Records("event");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].name, EventAnalytics::kEventLogin);
    EXPECT_FALSE(records[0].fields.contains("params"));
    for (int i : {1, 2}) {
        EXPECT_EQ(records[i].name, "progress");
        // The argument has no effect: 73 and -1 both give 0.4. The long literal is the float 0.4
        // widened to double; comparing with the double 0.4 would fail.
        EXPECT_EQ(records[i].fields["params"]["percent"].get<double>(), 0.4000000059604645);
    }
}

}  // namespace
