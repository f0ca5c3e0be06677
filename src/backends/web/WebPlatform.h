#pragma once

#include <string>

#include "engine/platform/Application.h"

namespace web {

/// Platform services in the browser page: links open in a new tab, reachability is the
/// browser's online flag, keeping awake holds a screen wake lock where the browser has one.
class WebPlatform : public engine::PlatformServices {
public:
    /// Opens http(s) URLs in a new tab (without access back to the page); logs anything else.
    /// False for another scheme or when the browser blocked the tab.
    bool OpenURL(const std::string& url) override;
    /// The browser's navigator.onLine, as the page last reported it.
    engine::NetworkReachability Reachability() override;
    /// Requests (or releases) a screen wake lock; the page takes it again when it is shown.
    void KeepAwake(bool keepAwake) override;
    /// The browser has no such screens: logs and returns false.
    bool StartSettingsActivity(const std::string& action) override;
    std::string Name() const override { return "web"; }

    /// Reports the network as unreachable whatever the browser says (scripted runs, --offline).
    void SetOffline(bool offline) { offline_ = offline; }

private:
    bool offline_ = false;
};

}  // namespace web
