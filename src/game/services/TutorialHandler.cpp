#include "game/services/TutorialHandler.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "game/progression/MainMenu.h"
#include "game/state/PlayerPrefsManager.h"

void TutorialHandler::Describe(engine::TypeBuilder<TutorialHandler>& t) {
    t.Field("tutorialObj", &TutorialHandler::tutorialObj)
        .Field("indexer", &TutorialHandler::indexer)
        .Field("waitTime", &TutorialHandler::waitTime)
        .Method("showNextTutorial", &TutorialHandler::showNextTutorial)
        .Method("showTutorial", &TutorialHandler::showTutorial)
        .Method("HideAllTutorials", &TutorialHandler::HideAllTutorials);
}

namespace {
void RefreshMainMenuDisplays() {
    if (MainMenu::Instance()) MainMenu::onUpdateCoins.Raise();
}
}  // namespace

void TutorialHandler::showNextTutorial(float delay) {
    if (PlayerPrefsManager::tutorialPrefs() > 0) return;
    Invoke(&TutorialHandler::showTutorial, delay);
}

void TutorialHandler::showTutorial() {
    if (indexer < 0 || indexer >= static_cast<int>(tutorialObj.size())) {
        PlayerPrefsManager::tutorialPrefs(PlayerPrefsManager::tutorialPrefs() + 1);
        return;
    }
    for (auto& hint : tutorialObj)
        if (engine::GameObject* o = hint.Get()) o->SetActive(false);
    if (engine::GameObject* o = tutorialObj[indexer].Get()) o->SetActive(true);
    RefreshMainMenuDisplays();
    ++indexer;
}

void TutorialHandler::HideAllTutorials() {
    for (auto& hint : tutorialObj)
        if (engine::GameObject* o = hint.Get()) o->SetActive(false);
    RefreshMainMenuDisplays();
}

ENGINE_REGISTER_TYPE(TutorialHandler);
