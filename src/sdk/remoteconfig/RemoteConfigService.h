#pragma once

#include <string>

#include "engine/core/Event.h"
#include "sdk/remoteconfig/RuntimeConfig.h"

namespace sdk {

/// Where the values of a fetch result came from.
enum class ConfigOrigin : int {
    Default,  // no answer from the source and no cache: the game's own defaults apply
    Cached,   // no answer from the source; the last good answer, kept in the data directory
    Remote,   // the source answered with a good document
};
const char* ToString(ConfigOrigin origin);

/// One fetch result, delivered on the frame loop.
struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
    /// Why the source gave no answer ("" for a remote result), for diagnostics.
    std::string note;
};

/// Attribute records a fetch passes to the service; the game sends both empty.
struct UserAttributes {};
struct AppAttributes {};

/// Stand-in of the remote configuration SDK. A fetch reads the configured source on a worker
/// thread: an http(s) URL (5 s to connect and transfer, 64 KiB at most) or a file path. It then
/// delivers, on the frame loop, the new values and a response whose origin is remote (the source
/// answered with a good document, which is also kept as the cache), cached (no answer, but a
/// cache exists) or default (neither; no source configured counts as no answer). A malformed or
/// oversized answer counts as no answer and is logged once; nothing of it is used.
class RemoteConfigService {
public:
    /// Raised on the frame loop once per fetch, after appConfig() holds the result's values.
    static inline engine::Event<const ConfigResponse&> FetchCompleted;

    /// The source of later fetches: "http://...", "https://..." or a file path ("" for none).
    static void SetSource(std::string source);
    static std::string source();

    /// Starts a fetch and returns at once. Frame loop only.
    static void FetchConfigs(const UserAttributes& userAttributes, const AppAttributes& appAttributes);
    /// The values of the last delivered result (empty for a default one). Frame loop only.
    static const RuntimeConfig& appConfig();
    /// Fetches started since the last reset.
    static int fetchCount();

    /// Headless runs: a result reaches the frame loop on the first frame at least kPacedLatency of
    /// game time after its fetch started, that frame waiting for the worker if need be, so a
    /// fixed-step run sees every result on the same frame whatever the source's speed.
    static void SetFramePaced(bool paced);
    static constexpr double kPacedLatency = 0.5;

    /// Cancels the transfers in flight, joins every worker and drops the results not yet
    /// delivered; later fetches work again. Call it before the process exits. Frame loop.
    static void Shutdown();
    /// Waits until every fetch worker has handed its result to the frame loop.
    static void WaitForWorkers();
    /// Waits for the workers, drops results not yet delivered, clears the values, the source and
    /// the subscribers. For tests.
    static void ResetForTesting();
};

}  // namespace sdk
