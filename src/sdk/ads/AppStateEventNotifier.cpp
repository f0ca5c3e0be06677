#include "sdk/ads/AppStateEventNotifier.h"

#include <map>
#include <mutex>

#include "engine/platform/Application.h"
#include "sdk/ads/AdsStandIn.h"

namespace sdk::ads {
namespace {

struct State {
    std::mutex mutex;
    std::map<uint64_t, std::function<void(AppState)>> handlers;
    uint64_t nextId = 0;
    // Engine-side, frame loop only.
    bool hooked = false;
    bool inFront = true;
    uint64_t focusSubscription = 0;
    uint64_t pauseSubscription = 0;
};

State& S() {
    static State state;
    return state;
}

void Raise(AppState state) {
    std::map<uint64_t, std::function<void(AppState)>> copy;
    {
        std::lock_guard lock(S().mutex);
        copy = S().handlers;
    }
    for (auto& [id, handler] : copy) handler(state);
}

void Refresh() {
    bool inFront = engine::Application::isFocused() && !engine::Application::isPaused();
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

uint64_t AppStateEventNotifier::Subscribe(std::function<void(AppState)> handler) {
    Hook();
    std::lock_guard lock(S().mutex);
    S().handlers[++S().nextId] = std::move(handler);
    return S().nextId;
}

void AppStateEventNotifier::Unsubscribe(uint64_t id) {
    std::lock_guard lock(S().mutex);
    S().handlers.erase(id);
}

void AppStateEventNotifier::ResetForTesting() {
    if (S().hooked) {
        engine::Application::focusChanged.Unsubscribe(S().focusSubscription);
        engine::Application::pauseChanged.Unsubscribe(S().pauseSubscription);
        S().hooked = false;
    }
    std::lock_guard lock(S().mutex);
    S().handlers.clear();
}

}  // namespace sdk::ads
