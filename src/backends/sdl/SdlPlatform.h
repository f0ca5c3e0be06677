#pragma once

#include <chrono>
#include <string>

#include "engine/platform/Application.h"

namespace sdl {

/// Whether `url` may be handed to the browser: http or https, something after the scheme, and
/// no blanks or control characters.
bool IsBrowsableUrl(const std::string& url);

/// Platform services on the desktop: URLs open in the user's browser through xdg-open, the
/// screen saver is held off on request, reachability comes from the network interfaces.
class SdlPlatform : public engine::PlatformServices {
public:
    /// Starts `xdg-open URL` without a shell (the URL is one argument) for http(s) URLs; logs
    /// and ignores anything else.
    /// False for an address that is not http(s) or when no opener (xdg-open) could be started.
    bool OpenURL(const std::string& url) override;
    /// Reachable when some interface other than loopback is up with an address; looked up at
    /// most once a second.
    engine::NetworkReachability Reachability() override;
    /// Holds off the screen saver and display sleep while true; takes effect once
    /// ApplyKeepAwake has been called (SDL video may still be starting on another thread).
    void KeepAwake(bool keepAwake) override;
    /// Applies the last KeepAwake and every later one to SDL video (call once the window is open).
    void ApplyKeepAwake() {
        applied_ = true;
        KeepAwake(keepAwake_);
    }
    /// The desktop has no such screens: logs and returns false.
    bool StartSettingsActivity(const std::string& action) override;
    std::string Name() const override { return "desktop"; }

private:
    engine::NetworkReachability reachability_ = engine::NetworkReachability::ReachableViaLocalArea;
    std::chrono::steady_clock::time_point checkedAt_{};
    bool checked_ = false;
    bool keepAwake_ = false;
    bool applied_ = false;
};

}  // namespace sdl
