/*
 * Adds a claimed wheel prize to the stored counters, then raises the value-change event so that
 * listeners read the new totals.
 */
#include "game/progression/ResourceTracker.h"

#include "engine/data/TypeBuilder.h"
#include "game/progression/MainMenu.h"
#include "game/services/PlayHaptic.h"
#include "game/state/PlayerPrefsManager.h"

void ResourceTracker::Describe(engine::TypeBuilder<ResourceTracker>&) {}

void ResourceTracker::AddResources(const WheelItem& winningItem) {
    const int value = winningItem.itemValue;
    switch (winningItem.itemType) {
        case ITEM_TYPES::Ticket: PlayerPrefsManager::ticketsCount(PlayerPrefsManager::ticketsCount() + value); break;
        case ITEM_TYPES::trophies:
            // Trophies go into two counters: currentTrophies is city progress, which MainMenu sets
            // back to 0 when a city is reached, while trophiesCount is untouched by that reset.
            PlayerPrefsManager::currentTrophies(PlayerPrefsManager::currentTrophies() + value);
            PlayerPrefsManager::trophiesCount(PlayerPrefsManager::trophiesCount() + value);
            break;
        case ITEM_TYPES::Gems: PlayerPrefsManager::gemsCount(PlayerPrefsManager::gemsCount() + value); break;
        case ITEM_TYPES::None: break;
    }
    MainMenu::CallBackEvents();
    PlayHaptic(HapticTypes::MediumImpact);
}
