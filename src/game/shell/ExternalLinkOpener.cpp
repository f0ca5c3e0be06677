/*
 * Connects a button on the same object to a web address: Start installs the tap action, and each
 * tap passes URL to the platform, with a toast when the platform reports failure.
 */
#include "game/shell/ExternalLinkOpener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/platform/Application.h"
#include "game/services/Toast.h"

void ExternalLinkOpener::Describe(engine::TypeBuilder<ExternalLinkOpener>& t) {
    t.Field("URL", &ExternalLinkOpener::URL).Method("OpenExternalLink", &ExternalLinkOpener::OpenExternalLink);
}

void ExternalLinkOpener::Start() {
    button.Reset(GetComponent<engine::Button>());
    engine::Button* b = button.Get();
    if (!b) {
        engine::Log::Warning("ExternalLinkOpener: no button on " + gameObject()->Path());
        return;
    }
    // Clearing has to come before adding, or it would also remove the listener added on the next
    // line.
    b->onClick.RemoveAllListeners();
    Listen(b->onClick.AddListener([this] { OpenExternalLink(); }));
}

void ExternalLinkOpener::OpenExternalLink() {
    // URL is read at tap time, so a value set after Start is still used.
    if (URL.empty()) {
        engine::Log::Warning("ExternalLinkOpener: no address set on " + gameObject()->Path());
        return;
    }
    if (!engine::Application::OpenURL(URL)) Toast::Show(Toast::kLinkFailedText);
}
