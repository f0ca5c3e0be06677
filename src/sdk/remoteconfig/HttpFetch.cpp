#include "sdk/remoteconfig/HttpFetch.h"

#ifndef __EMSCRIPTEN__

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace sdk {
namespace {

struct Sink {
    std::string* body;
    size_t maxBytes;
    bool oversized = false;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t bytes = size * count;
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
CURLcode Perform(CURL* h, const std::atomic<bool>& cancel, bool& cancelled) {
    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi(curl_multi_init(), curl_multi_cleanup);
    if (!multi || curl_multi_add_handle(multi.get(), h) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode result = CURLE_OK;
    for (int running = 1; running;) {
        if (cancel.load()) {
            cancelled = true;
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running) curl_multi_poll(multi.get(), nullptr, 0, kCancelCheckMs, nullptr);
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == h) result = message->data.result;
    curl_multi_remove_handle(multi.get(), h);
    return result;
}

}  // namespace

HttpAnswer HttpGet(const std::string& url, std::chrono::milliseconds timeout, size_t maxBytes,
                   const std::atomic<bool>& cancel) {
    static std::once_flag globalInit;
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    HttpAnswer answer;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        answer.error = "cannot start an HTTP request";
        return answer;
    }
    Sink sink{&answer.body, maxBytes};
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "StyleDuel-RemoteConfig/1");
    bool cancelled = false;
    CURLcode result = Perform(h, cancel, cancelled);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &answer.status);
    if (cancelled) {
        answer.body.clear();
        answer.error = "the fetch was cancelled";
        return answer;
    }

    if (sink.oversized || result == CURLE_FILESIZE_EXCEEDED) {
        answer.oversized = true;
        answer.body.clear();
        answer.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
        return answer;
    }
    if (result != CURLE_OK) {
        answer.body.clear();
        answer.error = curl_easy_strerror(result);
        return answer;
    }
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
