#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "sdk/remoteconfig/RemoteConfigService.h"

namespace sdk {

/// What one fetch brings back: the response and the values it carries.
struct FetchResult {
    ConfigResponse response;
    RuntimeConfig config;
};

/// One whole fetch, blocking: asks `source` (an http(s) URL, 5 s to connect and transfer, or a
/// file path), keeps a good answer as the cache in `dataDir`, and otherwise falls back to that
/// cache, else to no values. Setting `cancel` cuts a transfer short; the result is then a
/// default one. Any thread; the service runs it on a worker.
FetchResult FetchOnce(const std::string& source, const std::string& dataDir, const std::atomic<bool>& cancel);

#ifdef STYLEDUEL_SINGLE_THREADED
/// The same fetch in a build without threads: a file is read at once and `done` runs before
/// this returns; an http(s) answer comes through the browser's fetch and `done` runs on the
/// frame thread later.
void FetchWithoutThreads(const std::string& source, const std::string& dataDir, std::function<void(FetchResult)> done);
#endif

}  // namespace sdk
