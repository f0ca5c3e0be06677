#pragma once

#include <string>
#include <vector>

#include "engine/platform/Application.h"

namespace headless {

/// Platform services without a window: nothing leaves the process; what the game asked for is
/// recorded so tests and scripts can check it.
class HeadlessPlatform : public engine::PlatformServices {
public:
    /// Records the link and reports it opened, unless links are being refused.
    bool OpenURL(const std::string& url) override;
    engine::NetworkReachability Reachability() override;
    void KeepAwake(bool keepAwake) override { keepAwake_ = keepAwake; }
    bool StartSettingsActivity(const std::string& action) override;
    std::string Name() const override { return "headless"; }

    void SetOffline(bool offline) { offline_ = offline; }
    /// Links fail to open, as on a machine without a browser.
    void RefuseUrls(bool refuse) { refuseUrls_ = refuse; }
    bool keepAwake() const { return keepAwake_; }
    const std::vector<std::string>& openedUrls() const { return urls_; }
    const std::vector<std::string>& startedActivities() const { return activities_; }

private:
    bool offline_ = false;
    bool refuseUrls_ = false;
    bool keepAwake_ = false;
    std::vector<std::string> urls_;
    std::vector<std::string> activities_;
};

}  // namespace headless
