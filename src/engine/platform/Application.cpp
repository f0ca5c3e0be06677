/*
 * Passes the engine's operating-system requests to the services a front end installed, or to a
 * fallback that does next to nothing, and turns focus and pause reports into events.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

/// Used until a front end installs its own: reachable, and nothing leaves the process.
class NullPlatform : public PlatformServices {
public:
    bool OpenURL(const std::string& url) override {
        Log::Debug("OpenURL (no platform): " + url);
        return false;
    }
    NetworkReachability Reachability() override { return NetworkReachability::ReachableViaLocalArea; }
    void KeepAwake(bool) override {}
    bool StartSettingsActivity(const std::string&) override { return false; }
    std::string Name() const override { return "none"; }
};

PlatformServices*& Installed() {
    static PlatformServices* services = nullptr;
    return services;
}

}  // namespace

// The pointer is looked up on every call, so installing null brings the fallback back.
PlatformServices& Application::Platform() {
    static NullPlatform fallback;
    return Installed() ? *Installed() : fallback;
}

void Application::SetPlatform(PlatformServices* services) { Installed() = services; }

void Application::NotifyFocus(bool focused) {
    // A repeated report raises nothing. The new state is stored before the event, so a listener
    // that reads isFocused() already sees it.
    if (focused_ == focused) return;
    focused_ = focused;
    focusChanged.Raise(focused);
}

void Application::NotifyPause(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    pauseChanged.Raise(paused);
}

// Raises no events, and leaves the installed services and the data path as they are.
void Application::Reset() {
    focused_ = true;
    paused_ = false;
    quitRequested_ = false;
}

}  // namespace engine
