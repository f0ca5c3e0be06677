// The remote settings request in the page: the browser's fetch, answered on the frame thread.
#include "sdk/remoteconfig/HttpFetch.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdlib>
#include <map>

namespace sdk {
namespace {

// A function-local static, built on first use: HttpGetAsync files each callback here under its id,
// and styleduel_http_done takes it out again.
std::map<int, std::function<void(HttpAnswer)>>& Pending() {
    static std::map<int, std::function<void(HttpAnswer)>> pending;
    return pending;
}

// Calls back styleduel_http_done with the status (0 when nothing came), the body, and an error.
// The JavaScript bodies below are not C++: the formatter leaves them as written.
// clang-format off
EM_JS(void, StartBrowserFetch, (int id, const char* url, int timeoutMs, int maxBytes), {
    const address = UTF8ToString(url);
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), timeoutMs);
    const finish = (status, body, error, oversized) => {
        clearTimeout(timer);
        const bytes = body || new Uint8Array(0);
        const data = _malloc(bytes.length + 1);
        HEAPU8.set(bytes, data);
        const message = StyleDuelPage.newUTF8(error || "");
        _styleduel_http_done(id, status, oversized ? 1 : 0, data, bytes.length, message);
        _free(data);
        _free(message);
    };
    fetch(address, {redirect: "error", signal: abort.signal, cache: "no-store"})
        .then(async (response) => {
            const body = new Uint8Array(await response.arrayBuffer());
            if (body.length > maxBytes) finish(response.status, null, "the answer is larger than " + maxBytes + " bytes", true);
            else finish(response.status, body, response.ok ? "" : "HTTP status " + response.status, false);
        })
        .catch((e) => finish(0, null, abort.signal.aborted ? "timed out" : String(e && e.message || e), false));
});
// clang-format on

}  // namespace

void HttpGetAsync(const std::string& url, std::chrono::milliseconds timeout, size_t maxBytes,
                  std::function<void(HttpAnswer)> done) {
    // Ids count up from 1 and tie an answer to its request, so answers may arrive in another order
    // than the requests were made.
    static int nextId = 0;
    int id = ++nextId;
    // Stored before the request starts, because an answer whose id has no entry is dropped.
    Pending()[id] = std::move(done);
    StartBrowserFetch(id, url.c_str(), static_cast<int>(timeout.count()), static_cast<int>(maxBytes));
}

}  // namespace sdk

extern "C" EMSCRIPTEN_KEEPALIVE void styleduel_http_done(int id, int status, int oversized, const char* body,
                                                         int length, const char* error) {
    auto& pending = sdk::Pending();
    auto found = pending.find(id);
    // The JavaScript catch handler also covers a throw from finish itself, so finish can report
    // one id twice; the second report ends here.
    if (found == pending.end()) return;
    auto done = std::move(found->second);
    // Erased before the callback runs, so a callback runs at most once even if its id is reported
    // again.
    pending.erase(found);
    sdk::HttpAnswer answer;
    answer.status = status;
    answer.oversized = oversized != 0;
    answer.error = error;
    // A 404 arrives with its body and the error "HTTP status 404", so ok stays false and the body
    // is not passed on.
    answer.ok = !answer.oversized && answer.error.empty() && status >= 200 && status <= 299;
    // Copied because finish frees the buffer once this function returns; the explicit length keeps
    // zero bytes inside the body.
    if (answer.ok) answer.body.assign(body, static_cast<size_t>(length));
    done(std::move(answer));
}

#endif
