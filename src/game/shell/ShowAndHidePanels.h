#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shell/PanelShowBehaviour.h"
#include "game/shell/PanelShowOrHide.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class PanelManager;

/// A panel button: opens the panel it names, or closes the top one.
class ShowAndHidePanels : public engine::Component {
public:
    PanelShowOrHide panelType = PanelShowOrHide::Show;
    std::string PanelId;
    PanelShowBehaviour Behaviour = PanelShowBehaviour::HIDE_PREVIOUS;
    engine::Ref<PanelManager> panelManager;

    static void Describe(engine::TypeBuilder<ShowAndHidePanels>& t);

    void Start() override;

    /// The button's tap: click sound, open or close, analytics and tutorial hints.
    void DoShowPanel();
};
