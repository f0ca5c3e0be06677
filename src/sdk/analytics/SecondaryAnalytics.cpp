/*
 * Starts a second analytics service from a settings asset and forwards custom events to
 * AnalyticsRecorder. The first Initialize call reads and checks the settings right away, but the
 * result is stored and reported later by a task on the main-thread queue. Until that task runs the
 * state stays Starting and the game id stays empty. State and game id share one mutex, and a reset
 * bumps the generation counter so that older tasks do nothing.
 */
#include "sdk/analytics/SecondaryAnalytics.h"

#include <atomic>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/data/DataAsset.h"
#include "sdk/analytics/AnalyticsRecorder.h"
#include "sdk/analytics/SecondaryAnalyticsSettings.h"

namespace sdk {
namespace {

// Guards currentState and startedGameId, which the queued task sets together.
std::mutex stateMutex;
SecondaryAnalytics::State currentState = SecondaryAnalytics::State::NotStarted;
std::string startedGameId;
std::atomic<int> generation{0};

struct Outcome {
    SecondaryAnalytics::State state;
    std::string message;
};

// The key is checked for presence only; it never reaches the log.
Outcome ReadSettings(std::string& gameId) {
    // The cast gives null both when loading fails and when the asset has another type. An empty
    // error text therefore means the wrong type.
    std::string error;
    auto asset = std::dynamic_pointer_cast<SecondaryAnalyticsSettings>(
        engine::AssetDatabase::Load(SecondaryAnalyticsSettings::kAssetPath, error));
    if (!asset)
        return {SecondaryAnalytics::State::Failed,
                "no settings asset (" + (error.empty() ? std::string("wrong type") : error) + ")"};
    const SecondaryPlatformSettings& settings = asset->Current();
    // Disabled is tested before the id and key, so a platform that is switched off may leave both
    // empty without counting as Failed.
    if (!settings.enabled) return {SecondaryAnalytics::State::Disabled, "disabled on this platform"};
    if (settings.gameId.empty()) return {SecondaryAnalytics::State::Failed, "the settings have no game id"};
    if (settings.sdkKey.empty()) return {SecondaryAnalytics::State::Failed, "the settings have no SDK key"};
    // Written only on success; on every other path the caller's string stays empty.
    gameId = settings.gameId;
    return {SecondaryAnalytics::State::Ready, "started for game " + settings.gameId};
}

}  // namespace

void SecondaryAnalytics::Initialize(std::function<void(bool ok, const std::string& message)> done) {
    bool first = false;
    {
        std::lock_guard lock(stateMutex);
        if (currentState == State::NotStarted) {
            currentState = State::Starting;
            first = true;
        }
    }
    // Placeholder for repeat calls; the task ignores it unless first is set.
    Outcome outcome{State::Starting, "already started"};
    std::string gameId;
    if (first)
        outcome = ReadSettings(gameId);
    else
        engine::Log::Debug("Secondary analytics: already started");
    int gen = generation.load();
    engine::MainThreadQueue::Post([gen, first, outcome, gameId, done = std::move(done)] {
        if (gen != generation.load()) return;
        State now;
        {
            std::lock_guard lock(stateMutex);
            if (first) {
                currentState = outcome.state;
                startedGameId = gameId;
            }
            // A repeat caller hears the state as it is when its task runs, not as it was at the
            // call. It gets ok only if that is Ready, so a disabled or failed start reports false.
            now = currentState;
        }
        if (first) {
            if (outcome.state == State::Failed)
                engine::Log::Warning("Secondary analytics: start failed: " + outcome.message);
            else
                engine::Log::Debug("Secondary analytics: " + outcome.message);
        }
        if (done) done(now == State::Ready, first ? outcome.message : std::string("already started"));
    });
}

SecondaryAnalytics::State SecondaryAnalytics::state() {
    std::lock_guard lock(stateMutex);
    return currentState;
}

std::string SecondaryAnalytics::gameId() {
    std::lock_guard lock(stateMutex);
    return startedGameId;
}

void SecondaryAnalytics::LogEvent(const std::string& eventName) {
    // Only Disabled drops events. Starting and Failed still deliver, and so does NotStarted.
    if (state() == State::Disabled) return;
    AnalyticsRecorder::Deliver("secondary", "custom", eventName);
}

void SecondaryAnalytics::ResetForTesting() {
    std::lock_guard lock(stateMutex);
    currentState = State::NotStarted;
    startedGameId.clear();
    ++generation;
}

}  // namespace sdk
