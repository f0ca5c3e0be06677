#include "game/shell/ShowAndHidePanels.h"

#include "engine/data/TypeBuilder.h"
#include "game/shell/PanelManager.h"

void ShowAndHidePanels::Describe(engine::TypeBuilder<ShowAndHidePanels>& t) {
    t.Field("panelType", &ShowAndHidePanels::panelType)
        .Field("PanelId", &ShowAndHidePanels::PanelId)
        .Field("Behaviour", &ShowAndHidePanels::Behaviour)
        .Method("DoShowPanel", &ShowAndHidePanels::DoShowPanel);
}

void ShowAndHidePanels::Start() {}
void ShowAndHidePanels::DoShowPanel() {}

ENGINE_REGISTER_TYPE(ShowAndHidePanels);
