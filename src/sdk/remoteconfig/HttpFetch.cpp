/*
 * Performs one blocking HTTP GET with a time limit, a size limit and a cancel flag, using a
 * libcurl that is opened at run time. HttpGet gets the function table from LoadCurl, sets up an
 * easy handle and lets Perform drive it while Collect appends the body. It then tests the outcomes
 * in a fixed order: cancelled, oversized, transfer error, HTTP status. Each failure after the
 * transfer clears the body, so partial data is not returned. Builds for Emscripten leave all of
 * this out.
 */
#include "sdk/remoteconfig/HttpFetch.h"

#ifndef __EMSCRIPTEN__

#include <curl/curl.h>
#include <dlfcn.h>

#include <memory>
#include <mutex>

namespace sdk {
namespace {

/// libcurl, loaded when the first request starts: most runs fetch nothing, and linking it
/// would make every start-up load and relocate its thirty-odd libraries.
struct Curl {
    // The signatures must match libcurl's own, as dlsym returns untyped addresses and the compiler
    // cannot check them.
    CURLcode (*global_init)(long);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMcode (*multi_poll)(CURLM*, struct curl_waitfd*, unsigned int, int, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
};

template <class F>
bool Resolve(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

/// The loaded and initialised library, or null when it cannot be loaded (then `why` says why).
const Curl* LoadCurl(std::string& why) {
    static Curl curl;
    static std::string failure;
    static bool loaded = false;
    static std::once_flag once;
    // Runs once per process, and concurrent first callers wait for it. A failure is remembered
    // too, so later requests report the same text without trying again. The library is not closed,
    // because the table keeps pointing into it.
    std::call_once(once, [] {
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* error = dlerror();
            failure = std::string("cannot load libcurl: ") + (error ? error : "unknown error");
            return;
        }
        // Stops at the first missing name, so the table may be partly filled. It is handed out
        // only when loaded is true.
        loaded = Resolve(library, "curl_global_init", curl.global_init) &&
                 Resolve(library, "curl_easy_init", curl.easy_init) &&
                 Resolve(library, "curl_easy_cleanup", curl.easy_cleanup) &&
                 Resolve(library, "curl_easy_setopt", curl.easy_setopt) &&
                 Resolve(library, "curl_easy_getinfo", curl.easy_getinfo) &&
                 Resolve(library, "curl_easy_strerror", curl.easy_strerror) &&
                 Resolve(library, "curl_multi_init", curl.multi_init) &&
                 Resolve(library, "curl_multi_cleanup", curl.multi_cleanup) &&
                 Resolve(library, "curl_multi_add_handle", curl.multi_add_handle) &&
                 Resolve(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
                 Resolve(library, "curl_multi_perform", curl.multi_perform) &&
                 Resolve(library, "curl_multi_poll", curl.multi_poll) &&
                 Resolve(library, "curl_multi_info_read", curl.multi_info_read);
        if (!loaded) {
            failure = "libcurl lacks a function this build calls";
            return;
        }
        curl.global_init(CURL_GLOBAL_DEFAULT);
    });
    // Empty after a successful load, which leaves the caller's error text empty.
    why = failure;
    return loaded ? &curl : nullptr;
}

struct Sink {
    std::string* body;
    size_t maxBytes;
    bool oversized = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t bytes = size * count;
    // Checked before appending, so the body never exceeds the limit. With maxBytes 100 and 90
    // bytes held, a chunk of 10 is accepted and a chunk of 20 is refused.
    if (sink->body->size() + bytes > sink->maxBytes) {
        sink->oversized = true;
        return 0;  // aborts the transfer
    }
    sink->body->append(data, bytes);
    return bytes;
}

// How often a waiting transfer looks at its cancel flag.
constexpr int kCancelCheckMs = 20;

/// Runs the transfer on a multi handle, so that waiting for the network can be cut short.
CURLcode Perform(const Curl& lib, CURL* h, const std::atomic<bool>& cancel, bool& cancelled) {
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi(lib.multi_init(), lib.multi_cleanup);
    if (!multi || lib.multi_add_handle(multi.get(), h) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode result = CURLE_OK;
    // Starts at 1 so that the transfer is driven at least once; multi_perform then sets it to the
    // number of unfinished transfers.
    for (int running = 1; running;) {
        if (cancel.load()) {
            cancelled = true;
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (lib.multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        // Waits for network activity, but at most kCancelCheckMs, so a cancel is noticed even on a
        // silent connection. The wait is skipped once the transfer has ended.
        if (running) lib.multi_poll(multi.get(), nullptr, 0, kCancelCheckMs, nullptr);
    }
    int left = 0;
    // multi_perform reports only the health of the multi handle. The transfer's own result, such
    // as a timeout, comes from its DONE message.
    while (CURLMsg* message = lib.multi_info_read(multi.get(), &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == h) result = message->data.result;
    // The easy handle is detached before the multi handle is cleaned up on return; the caller
    // still needs it for the status and frees it afterwards.
    lib.multi_remove_handle(multi.get(), h);
    return result;
}

}  // namespace

HttpAnswer HttpGet(const std::string& url, std::chrono::milliseconds timeout, size_t maxBytes,
                   const std::atomic<bool>& cancel) {
    HttpAnswer answer;
    const Curl* lib = LoadCurl(answer.error);
    if (!lib) return answer;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(lib->easy_init(), lib->easy_cleanup);
    if (!curl) {
        answer.error = "cannot start an HTTP request";
        return answer;
    }
    // Lives on this stack frame and writes straight into answer.body, which works because Perform
    // returns only after the transfer has ended or been detached.
    Sink sink{&answer.body, maxBytes};
    CURL* h = curl.get();
    lib->easy_setopt(h, CURLOPT_URL, url.c_str());
    lib->easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed, so a 302 ends below as the error "HTTP status 302".
    lib->easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for timeouts, which matters in a program with several
    // threads.
    lib->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
    // Covers the whole request including connecting, so both phases together stay within timeout.
    // libcurl reads 0 here as no limit.
    lib->easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    // Lets libcurl refuse early when the server announces its size; Collect enforces the limit
    // when no size is announced.
    lib->easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    lib->easy_setopt(h, CURLOPT_WRITEFUNCTION, Collect);
    lib->easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    lib->easy_setopt(h, CURLOPT_USERAGENT, "StyleDuel-RemoteConfig/1");
    bool cancelled = false;
    CURLcode result = Perform(*lib, h, cancel, cancelled);
    // Read before the outcome checks, so failed answers carry a status too. It is 0 when no
    // response arrived.
    lib->easy_getinfo(h, CURLINFO_RESPONSE_CODE, &answer.status);
    if (cancelled) {
        answer.body.clear();
        answer.error = "the fetch was cancelled";
        return answer;
    }

    // Must come before the general error check: when Collect refuses a chunk, libcurl reports only
    // a write error, and sink.oversized tells the real reason.
    if (sink.oversized || result == CURLE_FILESIZE_EXCEEDED) {
        answer.oversized = true;
        answer.body.clear();
        answer.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
        return answer;
    }
    if (result != CURLE_OK) {
        answer.body.clear();
        answer.error = lib->easy_strerror(result);
        return answer;
    }
    // To libcurl a 404 is a completed transfer, so the status needs its own check. Only 200 to 299
    // count as success.
    if (answer.status < 200 || answer.status > 299) {
        answer.body.clear();
        answer.error = "HTTP status " + std::to_string(answer.status);
        return answer;
    }
    answer.ok = true;
    return answer;
}

}  // namespace sdk

#endif
