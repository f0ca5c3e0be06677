#pragma once

#include <functional>
#include <string>

namespace sdk {

/// Stand-in of the secondary analytics SDK: custom events. Its settings (enabled flag, game id,
/// SDK key per platform) come from the SecondaryAnalyticsSettings asset. Start-up completes on a
/// later frame; events handed over before that are kept, as the real SDK queues them. Once the
/// settings say the service is disabled on this platform, custom events are dropped. Safe from any
/// thread; never throws.
class SecondaryAnalytics {
public:
    enum class State { NotStarted, Starting, Ready, Disabled, Failed };

    /// Reads the settings asset and starts the service; `done` (optional) hears the outcome and a
    /// message on the frame loop. A call after the first changes nothing and reports the same way.
    /// Frame loop only (it reads content).
    static void Initialize(std::function<void(bool ok, const std::string& message)> done = {});
    static State state();
    /// The game id the service was started with ("" before).
    static std::string gameId();

    static void LogEvent(const std::string& eventName);

    /// Back to not started, for tests.
    static void ResetForTesting();
};

}  // namespace sdk
