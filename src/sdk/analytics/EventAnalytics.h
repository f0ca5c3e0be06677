#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>

namespace sdk {

/// Outcome of the event analytics service's dependency check, in the service's own order.
enum class DependencyStatus : int {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavilableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* ToString(DependencyStatus status);

/// The service's application object; one default instance per process.
class EventApp {
public:
    static EventApp* DefaultInstance();
    const std::string& name() const { return name_; }

private:
    EventApp() = default;
    std::string name_ = "[DEFAULT]";
};

/// Stand-in of the event analytics SDK: named events with optional parameters. Every call is safe
/// from any thread and never throws. Events are accepted whatever the collection setting says and
/// carry it in their record, so a run shows what would have been dropped.
class EventAnalytics {
public:
    static constexpr const char* kEventLogin = "login";
    static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";

    /// Checks (and would fix) what the service depends on, on a thread of its own; `completion`
    /// runs on that thread with the result. The future is ready once `completion` has returned.
    static std::shared_future<void> CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completion);

    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetUserId(const std::string& userId);
    static void SetSessionTimeoutDuration(std::chrono::milliseconds duration);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameterName, double parameterValue);

    static bool collectionEnabled();
    static std::string userId();
    static std::optional<std::string> userProperty(const std::string& name);
    static std::chrono::milliseconds sessionTimeout();

    /// What the next dependency checks report (Available unless a test says otherwise).
    static void SetSimulatedDependencyStatus(DependencyStatus status);
    /// Back to the state of a fresh process, for tests.
    static void ResetForTesting();
};

}  // namespace sdk
