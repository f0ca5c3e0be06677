/*
 * Merges the engine's focus and pause signals into one foreground or background state and reports
 * its changes to subscribers. Subscribe hooks the engine signals when needed; each signal runs
 * Refresh, which compares the new state with the last one and posts Raise to the ad network
 * thread. The mutex guards the handler map and the id counter, while the hook state is left to the
 * frame loop.
 */
#include "sdk/ads/AppStateEventNotifier.h"

#include <map>
#include <memory>
#include <mutex>

#include "engine/platform/Application.h"
#include "sdk/ads/AdsStandIn.h"

namespace sdk::ads {
namespace {

// Declared ahead because HandlerSource calls it, while its definition needs State, which in turn
// holds a HandlerSource.
void RemoveHandler(uint64_t id);

struct HandlerSource final : engine::Connection::Source {
    void Disconnect(uint64_t id) override { RemoveHandler(id); }
};

struct State {
    std::mutex mutex;
    std::map<uint64_t, std::function<void(AppState)>> handlers;
    uint64_t nextId = 0;
    // Engine-side, frame loop only.
    bool hooked = false;
    bool inFront = true;
    engine::Connection focusSubscription;
    engine::Connection pauseSubscription;
    std::shared_ptr<HandlerSource> source = std::make_shared<HandlerSource>();
};

State& S() {
    static State state;
    return state;
}

void RemoveHandler(uint64_t id) {
    std::lock_guard lock(S().mutex);
    S().handlers.erase(id);
}

void Raise(AppState state) {
    std::map<uint64_t, std::function<void(AppState)>> copy;
    {
        std::lock_guard lock(S().mutex);
        copy = S().handlers;
    }
    // Runs on a copy outside the lock, so a handler may end its own connection without a deadlock.
    // A handler removed during the round can still get this call.
    for (auto& [id, handler] : copy) handler(state);
}

void Refresh() {
    bool inFront = engine::Application::isFocused() && !engine::Application::isPaused();
    // Losing focus and then pausing gives two signals but one change: the second finds inFront
    // already false and posts nothing.
    if (inFront == S().inFront) return;
    S().inFront = inFront;
    AppState state = inFront ? AppState::Foreground : AppState::Background;
    AdsStandIn::AdNetworkThread().Post([state] { Raise(state); });
}

void Hook() {
    if (S().hooked) return;
    S().hooked = true;
    S().inFront = engine::Application::isFocused() && !engine::Application::isPaused();
    S().focusSubscription = engine::Application::focusChanged.Subscribe([](bool) { Refresh(); });
    S().pauseSubscription = engine::Application::pauseChanged.Subscribe([](bool) { Refresh(); });
}

}  // namespace

const char* ToString(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

engine::Connection AppStateEventNotifier::Subscribe(std::function<void(AppState)> handler) {
    Hook();
    std::lock_guard lock(S().mutex);
    S().handlers[++S().nextId] = std::move(handler);
    return engine::Connection(S().source, S().nextId);
}

void AppStateEventNotifier::ResetForTesting() {
    if (S().hooked) {
        S().focusSubscription.Disconnect();
        S().pauseSubscription.Disconnect();
        S().hooked = false;
    }
    std::lock_guard lock(S().mutex);
    S().handlers.clear();
}

}  // namespace sdk::ads
