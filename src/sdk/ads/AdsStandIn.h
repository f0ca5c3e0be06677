#pragma once

#include <string>

#include "sdk/ads/AdTypes.h"
#include "sdk/ads/AdsConfig.h"
#include "sdk/ads/SdkWorker.h"

namespace sdk::ads {

/// The answer the stand-ins give to one load request.
struct LoadOutcome {
    bool fills = true;
    double latency = 0;
    AdError error;
};

/// Control of the two ad stand-ins (ad network and mediation): their configuration, their SDK
/// threads, and the test mode in which those threads answer only when pumped.
class AdsStandIn {
public:
    /// Reads the --ads file (empty: every unit fills after half a second). Logs and returns false
    /// when the file cannot be used; the defaults stay in force then.
    static bool Configure(const std::string& path, bool headless);
    static void Configure(AdsConfig config);
    static AdsConfig Config();
    /// True in a headless run: latencies count in frame time and shown ads close themselves
    /// after overlaySeconds.
    static bool headless();

    /// Decides the next load of `unitId` and counts it. Any thread.
    static LoadOutcome NextLoad(const std::string& unitId);
    /// Loads asked for `unitId` since the last reset. Any thread.
    static int LoadCount(const std::string& unitId);

    /// Test mode: SDK threads answer at once, but only inside Pump().
    static void SetManualPump(bool manual);
    /// Test mode: lets both SDK threads run every job queued so far; returns when they are done.
    static void Pump();
    /// Jobs queued on either SDK thread.
    static size_t PendingJobs();

    /// Ends both SDK threads (queued jobs are dropped), so none runs while the process exits.
    static void Shutdown();

    static SdkWorker& AdNetworkThread();
    static SdkWorker& MediationThread();

    /// Bumped by every reset; work queued earlier for the frame loop checks it and drops itself.
    static int Generation();
    /// Back to the default configuration with empty queues and counters (keeps manual mode).
    /// The SDKs' own ResetForTesting calls this.
    static void ResetForTesting();
};

}  // namespace sdk::ads
