/*
 * Turns a button tap into a panel action. Start looks up the panel manager and attaches
 * DoShowPanel to the button on the same object. A tap then plays the click, opens or closes a
 * panel, and finally updates the tutorial hints, so that the hints follow the panel change.
 * Sounds, panel manager and tutorial are each optional, and a missing one skips only its own
 * steps.
 */
#include "game/shell/ShowAndHidePanels.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/progression/MainMenu.h"
#include "game/services/LogEvent.h"
#include "game/services/SoundsManager.h"
#include "game/services/TutorialHandler.h"
#include "game/shell/PanelManager.h"

namespace {

const std::string kCharSelection = "CharSelection";
const std::string kMatching = "Matching";

}  // namespace

void ShowAndHidePanels::Describe(engine::TypeBuilder<ShowAndHidePanels>& t) {
    t.Field("panelType", &ShowAndHidePanels::panelType)
        .Field("PanelId", &ShowAndHidePanels::PanelId)
        .Field("Behaviour", &ShowAndHidePanels::Behaviour)
        .Method("DoShowPanel", &ShowAndHidePanels::DoShowPanel);
}

void ShowAndHidePanels::Start() {
    panelManager.Reset(PanelManager::Instance());
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Warning("ShowAndHidePanels: no button on " + gameObject()->Path());
        return;
    }
    Listen(button->onClick.AddListener([this] { DoShowPanel(); }));
}

void ShowAndHidePanels::DoShowPanel() {
    SoundsManager* sounds = SoundsManager::instSound.Get();
    if (sounds) sounds->PlayTheSound(soundType::click, false);
    PanelManager* panels = panelManager.Get();
    if (!panels) engine::Log::Warning("ShowAndHidePanels: no panel manager for " + PanelId);

    if (panelType == PanelShowOrHide::Hide) {
        if (sounds) sounds->StopLoopedSound();
        // Closes whichever panel is on top, even if it is not PanelId; in this branch the id only
        // decides whether "SkinClosed" is logged.
        if (panels) panels->HideLastPanel();
        if (PanelId == kCharSelection) LogEvent("SkinClosed");
    } else if (panelType == PanelShowOrHide::Show) {
        if (panels) panels->ShowPanel(PanelId, Behaviour);
        MainMenu::CallBackEvents();
        if (PanelId == kCharSelection) LogEvent("SkinOpened");
    }

    if (TutorialHandler* tutorial = TutorialHandler::Instance()) {
        // Old hints are cleared for every panel, but a button for "Matching" requests no next one,
        // so none is started from here.
        tutorial->HideAllTutorials();
        if (PanelId != kMatching) tutorial->showNextTutorial(0.2f);
    }
}
