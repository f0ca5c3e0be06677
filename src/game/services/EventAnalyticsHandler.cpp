/*
 * Brings the event analytics service up as a chain: Start calls ConfigureService, whose
 * asynchronous check ends in OnDependencyCheck, which stores the application object and turns
 * collection on. The completion captures this object, so `check_` is kept as the handle the
 * destructor waits on. InitializeService and the event methods stand outside that chain and do not
 * wait for it.
 */
#include "game/services/EventAnalyticsHandler.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"

namespace {
constexpr const char* kSignInProvider = "StyleDuelGuest";
}

EventAnalyticsHandler* EventAnalyticsHandler::Instance() { return instance_.Get(); }

void EventAnalyticsHandler::Describe(engine::TypeBuilder<EventAnalyticsHandler>& t) {
    using T = EventAnalyticsHandler;
    // LogServiceEvent is overloaded, so the cast selects the form without a parameter for
    // registration.
    t.Field("UserID", &T::UserID)
        .Method("ConfigureService", &T::ConfigureService)
        .Method("InitializeAnalytics", &T::InitializeAnalytics)
        .Method("InitializeService", &T::InitializeService)
        .Method("LogServiceEvent", static_cast<void (T::*)()>(&T::LogServiceEvent));
}

// The completion step refers to this object, so it must have run before the object goes.
EventAnalyticsHandler::~EventAnalyticsHandler() { WaitForDependencyCheck(); }

void EventAnalyticsHandler::Awake() {
    // The first handler keeps the place. A later one leaves the reference alone, yet still runs
    // its own check from Start.
    if (!instance_) instance_.Reset(this);
}

void EventAnalyticsHandler::Start() { ConfigureService(); }

void EventAnalyticsHandler::ConfigureService() {
    // A repeated call blocks here until the earlier check ends. Overwriting `check_` while that
    // check runs would lose the handle the destructor needs to wait for it.
    WaitForDependencyCheck();
    check_ = sdk::EventAnalytics::CheckAndFixDependenciesAsync(
        [this](sdk::DependencyStatus status) { OnDependencyCheck(status); });
}

// Runs on whatever thread completed the check: it touches only the service, `app` and the log.
void EventAnalyticsHandler::OnDependencyCheck(sdk::DependencyStatus status) {
    // On failure `app` stays as it was and collection is not turned on by this step.
    if (status != sdk::DependencyStatus::Available) {
        engine::Log::Error(std::string("Could not resolve all event analytics dependencies: ") + sdk::ToString(status));
        return;
    }
    // An atomic store, because other threads may read `app` while the completion runs.
    app.store(sdk::EventApp::DefaultInstance());
    InitializeAnalytics();
    engine::Log::Debug(std::string("Event analytics configured: ") + sdk::ToString(status));
}

void EventAnalyticsHandler::InitializeAnalytics() { sdk::EventAnalytics::SetAnalyticsCollectionEnabled(true); }

void EventAnalyticsHandler::InitializeService() {
    engine::Log::Debug("Enabling data collection.");
    sdk::EventAnalytics::SetAnalyticsCollectionEnabled(true);
    engine::Log::Debug("Set user properties.");
    sdk::EventAnalytics::SetUserProperty(sdk::EventAnalytics::kUserPropertySignUpMethod, kSignInProvider);
    sdk::EventAnalytics::SetUserId(UserID);
    sdk::EventAnalytics::SetSessionTimeoutDuration(std::chrono::minutes(30));
    serviceInitialized = true;
}

void EventAnalyticsHandler::LogServiceEvent() { sdk::EventAnalytics::LogEvent(sdk::EventAnalytics::kEventLogin); }

void EventAnalyticsHandler::LogServiceEvent(float) {
    // The float constant is widened to double, so the value sent is about 0.400000006 and not the
    // double 0.4.
    sdk::EventAnalytics::LogEvent("progress", "percent", static_cast<double>(0.4f));
}

void EventAnalyticsHandler::WaitForDependencyCheck() {
    // A default-constructed future has no shared state and must not be waited on, hence the test
    // before the wait.
    if (check_.valid()) check_.wait();
}
