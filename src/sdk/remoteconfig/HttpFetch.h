#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

namespace sdk {

/// What one HTTP(S) GET brought back.
struct HttpAnswer {
    /// The server answered with a 2xx status and a body within the limit.
    bool ok = false;
    /// The body went over the limit; nothing of it is kept.
    bool oversized = false;
    long status = 0;
    std::string body;
    /// Why it did not answer (transport error, status), for the debug log.
    std::string error;
};

/// Fetches `url` (http or https only, no redirects) within `timeout` for connecting and transfer
/// together, keeping at most `maxBytes` of body. Blocking; call it from a worker thread. Setting
/// `cancel` (from any thread) ends the transfer within a few tens of milliseconds, as an error.
HttpAnswer HttpGet(const std::string& url, std::chrono::milliseconds timeout, size_t maxBytes,
                   const std::atomic<bool>& cancel);

#ifdef __EMSCRIPTEN__
/// The same request through the browser's fetch, without blocking (the page has no threads):
/// `done` runs on the frame thread once the answer (or the failure) is in, never before this
/// returns. The browser may refuse a cross-origin source that does not allow the page.
void HttpGetAsync(const std::string& url, std::chrono::milliseconds timeout, size_t maxBytes,
                  std::function<void(HttpAnswer)> done);
#endif

}  // namespace sdk
