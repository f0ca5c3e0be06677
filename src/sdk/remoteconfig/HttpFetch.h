#pragma once

#include <chrono>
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
/// together, keeping at most `maxBytes` of body. Blocking; call it from a worker thread.
HttpAnswer HttpGet(const std::string& url, std::chrono::milliseconds timeout, size_t maxBytes);

}  // namespace sdk
