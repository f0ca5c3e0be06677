#include "backends/web/WebPlatform.h"

#include <emscripten.h>

#include <cctype>

#include "engine/core/Log.h"

namespace web {
namespace {

// Without "noopener" window.open tells whether a tab opened (a pop-up blocker returns null);
// the new tab loses its way back to the page by hand instead.
// The JavaScript bodies below are not C++: the formatter leaves them as written.
// clang-format off
EM_JS(int, OpenInNewTab, (const char* url), {
    const tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) return 0;
    tab.opener = null;
    return 1;
});
EM_JS(int, BrowserOnline, (), { return navigator.onLine === false ? 0 : 1; });
EM_JS(void, HoldWakeLock, (int hold), { StyleDuelPage.holdWakeLock(!!hold); });
// clang-format on

bool IsBrowsable(const std::string& url) {
    size_t colon = url.find("://");
    if (colon == std::string::npos || url.size() <= colon + 3) return false;
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    if (scheme != "http" && scheme != "https") return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}

}  // namespace

bool WebPlatform::OpenURL(const std::string& url) {
    if (!IsBrowsable(url)) {
        engine::Log::Warning("OpenURL: only http and https addresses are opened, not \"" + url + "\"");
        return false;
    }
    if (!OpenInNewTab(url.c_str())) {
        engine::Log::Warning("OpenURL: the browser did not open " + url);
        return false;
    }
    engine::Log::Debug("OpenURL: " + url);
    return true;
}

engine::NetworkReachability WebPlatform::Reachability() {
    return !offline_ && BrowserOnline() ? engine::NetworkReachability::ReachableViaLocalArea
                                        : engine::NetworkReachability::NotReachable;
}

void WebPlatform::KeepAwake(bool keepAwake) { HoldWakeLock(keepAwake ? 1 : 0); }

bool WebPlatform::StartSettingsActivity(const std::string& action) {
    engine::Log::Debug("no settings screen " + action + " in the browser");
    return false;
}

}  // namespace web
