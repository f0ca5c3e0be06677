/*
 * Turns game calls into named analytics records and tracks a small start-up state beside them.
 * Each event method builds a JSON object from its arguments and hands it through Send to
 * AnalyticsRecorder::Deliver under the "primary" label. None of them looks at the state, so events
 * are delivered before Initialize as well. Initialize sets Starting at once and leaves the step to
 * Ready to a task on the main-thread queue. A reset bumps the generation counter, which turns
 * tasks posted earlier into no-ops.
 */
#include "sdk/analytics/PrimaryAnalytics.h"

#include <atomic>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "sdk/analytics/AnalyticsRecorder.h"

namespace sdk {
namespace {

using Json = nlohmann::ordered_json;

// Guards currentState. The generation counter is atomic instead, because the queued task compares
// it before taking this lock.
std::mutex stateMutex;
PrimaryAnalytics::State currentState = PrimaryAnalytics::State::NotStarted;
// Bumped by a reset so a start-up still queued from before it does not complete the new one.
std::atomic<int> generation{0};

// The default is an empty object, so an event without parameters, such as a design event, still
// passes a JSON object rather than null.
void Send(const char* kind, const std::string& name, Json fields = Json::object()) {
    AnalyticsRecorder::Deliver("primary", kind, name, std::move(fields));
}

}  // namespace

const char* ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    // Reached only for a number cast to the enum that matches no enumerator. Without a default
    // label, compilers can warn when a new enumerator has no name here.
    return "unknown";
}

const char* ToString(ResourceFlowType flow) { return flow == ResourceFlowType::Source ? "source" : "sink"; }

const char* ToString(AdAction action) {
    switch (action) {
        case AdAction::Clicked: return "clicked";
        case AdAction::Show: return "show";
        case AdAction::FailedShow: return "failed_show";
        case AdAction::RewardReceived: return "reward_received";
        case AdAction::Request: return "request";
        case AdAction::Loaded: return "loaded";
    }
    return "unknown";
}

const char* ToString(AdType type) {
    switch (type) {
        case AdType::Video: return "video";
        case AdType::RewardedVideo: return "rewarded_video";
        case AdType::Playable: return "playable";
        case AdType::Interstitial: return "interstitial";
        case AdType::OfferWall: return "offer_wall";
        case AdType::Banner: return "banner";
        case AdType::AppOpen: return "app_open";
    }
    return "unknown";
}

void PrimaryAnalytics::Initialize(std::function<void(bool ok)> done) {
    bool startNow = false;
    {
        std::lock_guard lock(stateMutex);
        // Test and change happen under one lock, so of several simultaneous callers exactly one
        // gets startNow and owns the step to Ready.
        if (currentState == State::NotStarted) {
            currentState = State::Starting;
            startNow = true;
        }
    }
    if (!startNow) engine::Log::Debug("Primary analytics: already started");
    int gen = generation.load();
    // Every caller's done goes through the queue, even when the service is already running, so it
    // is not called from inside Initialize.
    engine::MainThreadQueue::Post([gen, startNow, done = std::move(done)] {
        // A reset since the post makes the numbers differ. The task then leaves the state alone
        // and drops done without calling it.
        if (gen != generation.load()) return;
        if (startNow) {
            // The lock ends with this block, before done runs. A callback that calls state() or
            // Initialize() would otherwise lock the same non-recursive mutex twice.
            std::lock_guard lock(stateMutex);
            currentState = State::Ready;
        }
        if (startNow) engine::Log::Debug("Primary analytics: ready");
        if (done) done(true);
    });
}

PrimaryAnalytics::State PrimaryAnalytics::state() {
    std::lock_guard lock(stateMutex);
    return currentState;
}

void PrimaryAnalytics::NewDesignEvent(const std::string& eventName) { Send("design", eventName); }

void PrimaryAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01) {
    Send("progression", progression01, Json{{"status", ToString(status)}});
}

void PrimaryAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                           const std::string& progression02) {
    Send("progression", progression01, Json{{"status", ToString(status)}, {"progression02", progression02}});
}

// The type of the third argument picks the overload: text is stored as progression02, an int as
// score.
void PrimaryAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression01, int score) {
    Send("progression", progression01, Json{{"status", ToString(status)}, {"score", score}});
}

void PrimaryAnalytics::NewResourceEvent(ResourceFlowType flow, const std::string& currency, float amount,
                                        const std::string& itemType, const std::string& itemId) {
    Send("resource", itemType,
         Json{{"flow", ToString(flow)}, {"currency", currency}, {"amount", amount}, {"itemId", itemId}});
}

void PrimaryAnalytics::NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                        const std::string& itemId, const std::string& cartType) {
    Send("business", itemType,
         Json{{"currency", currency}, {"amount", amount}, {"itemId", itemId}, {"cartType", cartType}});
}

void PrimaryAnalytics::NewAdEvent(AdAction action, AdType type, const std::string& sdkName,
                                  const std::string& placement) {
    // The action becomes the record's name and the ad type a field: Clicked on a Banner gives name
    // "clicked" with adType "banner".
    Send("ad", ToString(action), Json{{"adType", ToString(type)}, {"sdkName", sdkName}, {"placement", placement}});
}

void PrimaryAnalytics::ResetForTesting() {
    std::lock_guard lock(stateMutex);
    currentState = State::NotStarted;
    ++generation;
}

}  // namespace sdk
