/*
 * Checks the vibration preference on every request; any value except 1 lets it through.
 */
#include "game/services/PlayHaptic.h"

#include "game/state/PlayerPrefsManager.h"

void PlayHaptic(HapticTypes kind) {
    if (PlayerPrefsManager::VibratePref() == 1) return;
    Haptics::Play(kind);
}
