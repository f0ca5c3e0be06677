#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The connectivity gate: covers every scene with the offline notice while the platform reports
/// no network, and lives for the whole run (a later duplicate removes itself).
class InternetChecker : public engine::Component {
public:
    /// The one live gate; null until the first is created.
    static inline engine::Ref<InternetChecker> Instance;

    /// The full-screen offline notice.
    engine::Ref<engine::GameObject> internetCheckerPanel;

    static void Describe(engine::TypeBuilder<InternetChecker>& t);

    void Awake() override;
    /// Shows the notice when the network is unreachable, hides it otherwise.
    void Update() override;

    /// The notice's button: the Wi-Fi settings where the phone has them, else quits.
    void ExitGame();
    /// Asks the phone to open its Wi-Fi settings screen.
    void OpenWifiSettings();

private:
    bool StartWifiSettings();
};
