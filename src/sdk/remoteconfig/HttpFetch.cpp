#include "sdk/remoteconfig/HttpFetch.h"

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

}  // namespace

HttpAnswer HttpGet(const std::string& url, std::chrono::milliseconds timeout, size_t maxBytes) {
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
    CURLcode result = curl_easy_perform(h);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &answer.status);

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
