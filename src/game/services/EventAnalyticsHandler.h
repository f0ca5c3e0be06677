#pragma once

#include <atomic>
#include <future>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/analytics/EventAnalytics.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Starts the event analytics service: checks its dependencies asynchronously and, when they are
/// available, keeps the service's application object and turns data collection on.
class EventAnalyticsHandler : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<EventAnalyticsHandler>& t);

    /// The first handler created, or null (also once it is freed).
    static EventAnalyticsHandler* Instance();

    std::string UserID = "TestUser";
    /// Kept as constructed; the start-up acts on the live result of the check.
    sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;
    bool serviceInitialized = false;
    /// The service's default application once the dependency check succeeded. Written by the
    /// check's completion, which may run on another thread.
    std::atomic<sdk::EventApp*> app{nullptr};

    ~EventAnalyticsHandler() override;
    void Awake() override;
    void Start() override;

    /// Starts the asynchronous dependency check with its completion step; returns at once.
    void ConfigureService();
    /// Turns the service's data collection on. Any thread.
    void InitializeAnalytics();
    /// Turns collection on and sets the user properties, the user id and a 30-minute session.
    void InitializeService();
    /// Sends the service's predefined login event.
    void LogServiceEvent();
    /// Sends "progress" with "percent" = 0.4 whatever `number` is.
    void LogServiceEvent(float number);

    /// Blocks until a running dependency check has completed (at once when there is none).
    void WaitForDependencyCheck();

private:
    void OnDependencyCheck(sdk::DependencyStatus status);

    static inline engine::Ref<EventAnalyticsHandler> instance_;
    std::shared_future<void> check_;
};
