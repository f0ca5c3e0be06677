/*
 * Connects a button's click to one action picked by an enum value: logging an event or leaving the
 * gameplay scene.
 */
#include "game/wardrobe/AdsCallingHelper.h"

#include <string>

#include "engine/data/TypeBuilder.h"
#include "game/services/RemoteValues.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/wardrobe/GameManager.h"

void AdsCallingHelper::Describe(engine::TypeBuilder<AdsCallingHelper>& t) {
    t.Field("currentCheck", &AdsCallingHelper::currentCheck);
}

void AdsCallingHelper::Start() {
    touchedBtn = GetComponent<engine::Button>();
    // currentCheck is read at click time, so a value changed after Start applies to the next
    // click.
    if (touchedBtn) Listen(touchedBtn->onClick.AddListener([this] { CheckMarkedAds(currentCheck); }));
}

void AdsCallingHelper::CheckMarkedAds(callingChecks checks) {
    if (PlayerPrefsManager::tutorialPrefs() == 0) return;
    switch (checks) {
        case callingChecks::check1:
            if (RemoteValues* remote = RemoteValues::Instance())
                remote->LogCustomEvent("R" + std::to_string(PlayerPrefsManager::TotalGames()) + "Start_Button_Click");
            break;
        case callingChecks::check4:
            if (GameManager* manager = GameManager::Instance()) manager->ExitGamePlay();
            break;
        // The remaining enum values have no action, so their clicks do nothing here.
        default: break;
    }
}
