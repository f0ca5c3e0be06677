/*
 * Polls the platform's reachability every frame and makes the notice panel match it, while two
 * button actions try to open the Wi-Fi settings. Both actions go through StartWifiSettings and
 * differ only in what they do when it returns false: ExitGame quits, OpenWifiSettings just logs.
 */
#include "game/shell/InternetChecker.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/data/TypeBuilder.h"
#include "engine/platform/Application.h"

namespace {
const std::string kWifiSettings = "android.settings.WIFI_SETTINGS";
}

void InternetChecker::Describe(engine::TypeBuilder<InternetChecker>& t) {
    t.Field("internetCheckerPanel", &InternetChecker::internetCheckerPanel)
        .Method("ExitGame", &InternetChecker::ExitGame)
        .Method("OpenWifiSettings", &InternetChecker::OpenWifiSettings);
}

void InternetChecker::Awake() { engine::RegisterPersistent(Instance, this); }

void InternetChecker::Update() {
    engine::GameObject* panel = internetCheckerPanel.Get();
    if (!panel) return;
    const bool offline = engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
    // Switches the panel only when its state differs, so a steady connection causes no SetActive
    // call each frame.
    if (panel->activeSelf() != offline) panel->SetActive(offline);
}

void InternetChecker::ExitGame() {
    // Only a phone has the settings bridge; everywhere else the button leaves the game.
    if (!StartWifiSettings()) engine::Application::Quit();
}

void InternetChecker::OpenWifiSettings() {
    if (!StartWifiSettings()) engine::Log::Debug("InternetChecker: no Wi-Fi settings screen on this platform");
}

// The result tells the callers whether to take their fallback.
bool InternetChecker::StartWifiSettings() {
    return engine::Application::Platform().StartSettingsActivity(kWifiSettings);
}
