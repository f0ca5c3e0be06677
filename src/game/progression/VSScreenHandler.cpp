/*
 * Plays the versus screen as one timed sequence begun in Start. The banner is hidden, then the two
 * sides, the names and the versus text appear in turn, with pauses of 0.25, 0.35, 1 and 4 seconds
 * that add up to 5.6. The sequence ends by handing over to MainMenu, which loads the gameplay
 * scene after a delay of its own.
 */
#include "game/progression/VSScreenHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/progression/CoinsUpdater.h"
#include "game/progression/MainMenu.h"
#include "game/services/RemoteValues.h"
#include "game/state/PlayerPrefsManager.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* o = object.Get()) o->SetActive(true);
}

// Calls the displays under one object directly, so listeners elsewhere aren't triggered as they
// would be by MainMenu::CallBackEvents.
void RefreshDisplays(const engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* o = object.Get())
        for (CoinsUpdater* display : o->GetComponentsInChildren<CoinsUpdater>()) display->UpdateCoins();
}

}  // namespace

void VSScreenHandler::Describe(engine::TypeBuilder<VSScreenHandler>& t) {
    t.Field("playerName", &VSScreenHandler::playerName)
        .Field("enemyName", &VSScreenHandler::enemyName)
        .Field("VsText", &VSScreenHandler::VsText)
        .Field("vs1", &VSScreenHandler::vs1)
        .Field("vs2", &VSScreenHandler::vs2);
}

void VSScreenHandler::Start() {
    StartSequence(ActivatePlayer());
    if (RemoteValues* remote = RemoteValues::Instance())
        remote->LogCustomEvent("R" + std::to_string(PlayerPrefsManager::TotalGames()) + "Battle_Started");
}

engine::Task VSScreenHandler::ActivatePlayer() {
    if (RemoteValues* remote = RemoteValues::Instance()) remote->HideBanner();
    co_await engine::Wait(0.25f);
    Show(vs1);
    Show(vs2);
    // Both sides show their own portraits from their first frame (the layout's picture is a
    // placeholder), without announcing a change of any value.
    RefreshDisplays(vs1);
    RefreshDisplays(vs2);
    co_await engine::Wait(0.35f);
    MainMenu::CallBackEvents();
    Show(playerName);
    Show(enemyName);
    // The event is raised again because the names have only just become active; a listener that
    // subscribes on activation would have missed the first raise.
    MainMenu::CallBackEvents();
    co_await engine::Wait(1);
    Show(VsText);
    co_await engine::Wait(4);
    if (MainMenu* menu = MainMenu::Instance()) {
        menu->GamePlayScene();
    } else {
        engine::Log::Warning("VSScreenHandler: no main menu to start the round");
    }
}
