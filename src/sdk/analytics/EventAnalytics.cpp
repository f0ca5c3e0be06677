/*
 * Holds the user and session settings in one mutex-guarded object and passes named events to
 * AnalyticsRecorder under the service "event". The collection flag does not filter events here;
 * its current value is attached to each one. The dependency check probes nothing and reports the
 * status last set by SetSimulatedDependencyStatus, or Available by default.
 */
#include "sdk/analytics/EventAnalytics.h"

#include <atomic>
#include <mutex>

#include "sdk/analytics/AnalyticsRecorder.h"

namespace sdk {
namespace {

struct Settings {
    std::mutex mutex;
    bool collection = false;
    std::string userId;
    std::map<std::string, std::string> userProperties;
    // The 30 minutes convert implicitly to 1,800,000 ms; ResetForTesting repeats this default, so
    // both must change together.
    std::chrono::milliseconds sessionTimeout{std::chrono::minutes(30)};
};

Settings& TheSettings() {
    static Settings settings;
    return settings;
}

// Atomic and outside Settings, so the dependency check can read it without taking the settings
// mutex.
std::atomic<DependencyStatus> simulatedStatus{DependencyStatus::Available};

}  // namespace

const char* ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavilableMissing: return "UnavilableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached by a value that has no case above, such as one made by a cast. Without a default
    // label, compilers can warn when a new enumerator is left out.
    return "Unknown";
}

EventApp* EventApp::DefaultInstance() {
    static EventApp app;
    return &app;
}

std::shared_future<void> EventAnalytics::CheckAndFixDependenciesAsync(
    std::function<void(DependencyStatus)> completion) {
    // Read at the call, so a status set while the task is still pending does not change its
    // answer.
    DependencyStatus status = simulatedStatus.load();
#ifdef STYLEDUEL_SINGLE_THREADED
    // No other thread to complete on: the check completes at once, before this returns.
    if (completion) completion(status);
    // The promise is fulfilled before the future is handed out, so waiting on it returns at once.
    std::promise<void> done;
    done.set_value();
    return done.get_future().share();
#else
    // The launch policy forces a separate thread. The last shared_future of such a task blocks in
    // its destructor until the task ends, so a caller that discards the result waits for
    // completion, and must not hold a lock that completion needs. An exception from completion
    // surfaces in get().
    return std::async(std::launch::async,
                      [status, completion = std::move(completion)] {
                          if (completion) completion(status);
                      })
        .share();
#endif
}

void EventAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    s.collection = enabled;
}

void EventAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    // Adds or overwrites, so the last value for a name wins. An empty value is stored too and
    // stays distinct from an unset name, for which userProperty returns nullopt.
    s.userProperties[name] = value;
}

void EventAnalytics::SetUserId(const std::string& userId) {
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    s.userId = userId;
}

void EventAnalytics::SetSessionTimeoutDuration(std::chrono::milliseconds duration) {
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    s.sessionTimeout = duration;
}

void EventAnalytics::LogEvent(const std::string& name) {
    // The double braces make an object with one entry, since the JSON library reads a list of
    // pairs that start with a string as an object. collectionEnabled releases the settings mutex
    // before Deliver takes its own, so the two are not held together.
    AnalyticsRecorder::Deliver("event", "named", name, {{"collection", collectionEnabled()}});
}

void EventAnalytics::LogEvent(const std::string& name, const std::string& parameterName, double parameterValue) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    params[parameterName] = parameterValue;
    // The parameter sits in its own nested object, so one named "collection" cannot clash with the
    // flag beside it.
    AnalyticsRecorder::Deliver("event", "named", name, {{"params", params}, {"collection", collectionEnabled()}});
}

bool EventAnalytics::collectionEnabled() {
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    return s.collection;
}

std::string EventAnalytics::userId() {
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    return s.userId;
}

std::optional<std::string> EventAnalytics::userProperty(const std::string& name) {
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    auto it = s.userProperties.find(name);
    if (it == s.userProperties.end()) return std::nullopt;
    return it->second;
}

std::chrono::milliseconds EventAnalytics::sessionTimeout() {
    Settings& s = TheSettings();
    std::lock_guard lock(s.mutex);
    return s.sessionTimeout;
}

void EventAnalytics::SetSimulatedDependencyStatus(DependencyStatus status) { simulatedStatus.store(status); }

void EventAnalytics::ResetForTesting() {
    Settings& s = TheSettings();
    // The fields are reset directly because the setters lock this same non-recursive mutex.
    std::lock_guard lock(s.mutex);
    s.collection = false;
    s.userId.clear();
    s.userProperties.clear();
    s.sessionTimeout = std::chrono::minutes(30);
    simulatedStatus.store(DependencyStatus::Available);
}

}  // namespace sdk
