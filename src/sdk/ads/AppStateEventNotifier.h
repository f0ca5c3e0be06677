#pragma once

#include <cstdint>
#include <functional>

#include "sdk/ads/AdTypes.h"

namespace sdk::ads {

/// Tells the game when the app comes to the foreground or goes to the background. The state is
/// derived from the engine's focus and pause changes (in front = focused and not paused); the
/// notifications arrive on an SDK thread.
class AppStateEventNotifier {
public:
    /// Subscribes `handler`; returns an id for Unsubscribe. Frame loop only.
    static uint64_t Subscribe(std::function<void(AppState)> handler);
    static void Unsubscribe(uint64_t id);
    static void ResetForTesting();
};

}  // namespace sdk::ads
