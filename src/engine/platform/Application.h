#pragma once

#include <string>

#include "engine/core/Event.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

/// What the engine needs from the operating system; each front end provides one.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;
    /// Opens an http(s) URL in the user's browser; other schemes are refused. False when the
    /// link could not be handed to a browser.
    virtual bool OpenURL(const std::string& url) = 0;
    virtual NetworkReachability Reachability() = 0;
    virtual void KeepAwake(bool keepAwake) = 0;
    /// Starts an operating-system settings screen by its intent name; false where there is none.
    virtual bool StartSettingsActivity(const std::string& action) = 0;
    virtual std::string Name() const = 0;
};

/// The running application: focus and pause changes, quitting, and the platform's services.
class Application {
public:
    /// Raised with true when the app gains focus, false when it loses it.
    static inline Event<bool> focusChanged;
    /// Raised with true when the app goes to the background, false when it comes back.
    static inline Event<bool> pauseChanged;

    static bool isFocused() { return focused_; }
    static bool isPaused() { return paused_; }
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    /// False when the link could not be opened (the player should be told).
    static bool OpenURL(const std::string& url) { return Platform().OpenURL(url); }
    static NetworkReachability internetReachability() { return Platform().Reachability(); }

    /// Where the player's data lives (preference store, analytics log, caches).
    static const std::string& persistentDataPath() { return dataPath_; }
    static void persistentDataPath(std::string path) { dataPath_ = std::move(path); }

    static PlatformServices& Platform();
    /// The front end installs its services (not owned; must outlive the run).
    static void SetPlatform(PlatformServices* services);

    // Front-end side: report changes; listeners hear them at once.
    static void NotifyFocus(bool focused);
    static void NotifyPause(bool paused);
    static void Reset();

private:
    static inline bool focused_ = true, paused_ = false, quitRequested_ = false;
    static inline std::string dataPath_ = ".";
};

}  // namespace engine
