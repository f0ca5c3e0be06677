#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A button that opens a web address in the browser.
class ExternalLinkOpener : public engine::Component {
public:
    /// The address to open (http or https).
    std::string URL;
    /// The button on this object, taken when it starts.
    engine::Ref<engine::Button> button;

    static void Describe(engine::TypeBuilder<ExternalLinkOpener>& t);

    /// Replaces the button's code-added tap actions with OpenExternalLink.
    void Start() override;
    /// Opens URL through the platform (an empty one is logged and skipped).
    void OpenExternalLink();
};
