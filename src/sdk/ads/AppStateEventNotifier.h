#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Connection.h"
#include "sdk/ads/AdTypes.h"

namespace sdk::ads {

/// Tells the game when the app comes to the foreground or goes to the background. The state is
/// derived from the engine's focus and pause changes (in front = focused and not paused); the
/// notifications arrive on an SDK thread.
class AppStateEventNotifier {
public:
    /// Subscribes `handler` until the returned connection ends. Subscribe on the frame loop
    /// only; the connection may end on any thread.
    static engine::Connection Subscribe(std::function<void(AppState)> handler);
    static void ResetForTesting();
};

}  // namespace sdk::ads
