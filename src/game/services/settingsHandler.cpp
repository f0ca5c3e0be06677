/*
 * Connects three settings toggles to stored preferences, in which 0 means on and 1 means off.
 * OnEnable brings the toggles in line with the stored values, and the enable methods write changes
 * back.
 */
#include "game/services/settingsHandler.h"

#include "engine/data/TypeBuilder.h"
#include "game/services/PlayHaptic.h"
#include "game/services/SoundsManager.h"
#include "game/state/PlayerPrefsManager.h"

void settingsHandler::Describe(engine::TypeBuilder<settingsHandler>& t) {
    t.Field("soundBtn", &settingsHandler::soundBtn)
        .Field("vibrateBtn", &settingsHandler::vibrateBtn)
        .Field("musicBtn", &settingsHandler::musicBtn)
        .Method("enableSound", &settingsHandler::enableSound)
        .Method("enableMusic", &settingsHandler::enableMusic)
        .Method("enableVibrate", &settingsHandler::enableVibrate);
}

void settingsHandler::OnEnable() {
    // Only the off state is restored: the layout starts every toggle on, and switching one off
    // here re-stores the same value through its wired handler.
    if (PlayerPrefsManager::SoundPref() == 1 && soundBtn) soundBtn->isOn(false);
    if (PlayerPrefsManager::MusicPref() == 1 && musicBtn) musicBtn->isOn(false);
    if (PlayerPrefsManager::VibratePref() == 1 && vibrateBtn) vibrateBtn->isOn(false);
}

// The preference is written first because SoundCheck reads it back to decide whether to start or
// stop the music.
void settingsHandler::enableSound(bool status) {
    PlayerPrefsManager::SoundPref(status ? 0 : 1);
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->SoundCheck();
}

// Needs no call to the sound manager: PlayTheSound reads this preference on each request, so the
// next effect already obeys it.
void settingsHandler::enableMusic(bool status) { PlayerPrefsManager::MusicPref(status ? 0 : 1); }

void settingsHandler::enableVibrate(bool status) {
    if (!status) {
        PlayerPrefsManager::VibratePref(1);
        return;
    }
    PlayerPrefsManager::VibratePref(0);
    // Switching on gives one pulse as immediate feedback; switching off returns earlier without
    // one.
    PlayHaptic(HapticTypes::HeavyImpact);
}
