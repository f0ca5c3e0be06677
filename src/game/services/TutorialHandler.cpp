/*
 * Steps through a list of hint objects, one per scheduled run, and records the end of the tutorial
 * in the preferences. showNextTutorial queues showTutorial, which shows the hint at indexer and
 * advances it.
 */
#include "game/services/TutorialHandler.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "game/services/MenuEvents.h"
#include "game/state/PlayerPrefsManager.h"

void TutorialHandler::Describe(engine::TypeBuilder<TutorialHandler>& t) {
    t.Field("tutorialObj", &TutorialHandler::tutorialObj)
        .Field("indexer", &TutorialHandler::indexer)
        .Field("waitTime", &TutorialHandler::waitTime)
        .Method("showNextTutorial", &TutorialHandler::showNextTutorial)
        .Method("showTutorial", &TutorialHandler::showTutorial)
        .Method("HideAllTutorials", &TutorialHandler::HideAllTutorials);
}

void TutorialHandler::showNextTutorial(float delay) {
    if (PlayerPrefsManager::tutorialPrefs() > 0) return;
    Invoke(&TutorialHandler::showTutorial, delay);
}

void TutorialHandler::showTutorial() {
    // A run scheduled just before the tutorial ended (the make-up toggle ends it and schedules
    // in the same press) must not bring a hint back.
    if (PlayerPrefsManager::tutorialPrefs() > 0) return;
    // With three hints, runs one to three show indexes 0, 1 and 2; the fourth finds indexer at 3
    // and raises tutorialPrefs from 0 to 1, which blocks later runs.
    if (indexer < 0 || indexer >= static_cast<int>(tutorialObj.size())) {
        PlayerPrefsManager::tutorialPrefs(PlayerPrefsManager::tutorialPrefs() + 1);
        return;
    }
    for (auto& hint : tutorialObj)
        if (engine::GameObject* o = hint.Get()) o->SetActive(false);
    if (engine::GameObject* o = tutorialObj[indexer].Get()) o->SetActive(true);
    MenuEvents::RefreshMenuDisplays();
    // Advances even if the hint's reference is null, so an empty slot uses up one run instead of
    // stalling the chain.
    ++indexer;
}

// Leaves indexer alone: a later showTutorial continues with the next hint.
void TutorialHandler::HideAllTutorials() {
    for (auto& hint : tutorialObj)
        if (engine::GameObject* o = hint.Get()) o->SetActive(false);
    MenuEvents::RefreshMenuDisplays();
}
