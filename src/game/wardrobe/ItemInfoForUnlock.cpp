/*
 * Shuffles a category's items, clears their worn marks and looks up their unlock state. The
 * shuffle moves whole item records, and the unlock key is built from the category name and
 * prefsID, so an item keeps its unlock state wherever it lands.
 */
#include "game/wardrobe/ItemInfoForUnlock.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"
#include "game/state/PlayerPrefsManager.h"

void ItemInfoForUnlock::Describe(engine::TypeBuilder<ItemInfoForUnlock>& t) {
    t.Field("ItemID", &ItemInfoForUnlock::ItemID)
        .Field("isShuffeled", &ItemInfoForUnlock::isShuffeled)
        .Field("showThis", &ItemInfoForUnlock::showThis)
        .Field("min", &ItemInfoForUnlock::min)
        .Field("max", &ItemInfoForUnlock::max)
        .Field("minScore", &ItemInfoForUnlock::minScore)
        .Field("maxScore", &ItemInfoForUnlock::maxScore)
        .Field("offset", &ItemInfoForUnlock::offset)
        .Field("itemsInfo", &ItemInfoForUnlock::itemsInfo);
}

void ItemInfoForUnlock::ShuffleAllItemData() {
    if (isShuffeled) return;
    isShuffeled = true;
    int n = static_cast<int>(itemsInfo.size());
    while (n > 1) {
        // Drawn before n drops, so the last open slot can pick itself and an item may stay put.
        // With four items, k is 0 to 3 and swaps with position 3, then 0 to 2 with position 2.
        int k = engine::Random::Range(0, n);
        --n;
        std::swap(itemsInfo[k], itemsInfo[n]);
    }
}

void ItemInfoForUnlock::SetClickedItemsNull() {
    for (ItemData& item : itemsInfo) item.isClicked = false;
}

int ItemInfoForUnlock::returnPrefsValue(const ItemData& item) const {
    return PlayerPrefsManager::GetInt(PlayerPrefsManager::ItemUnlockKey(name, item.prefsID));
}
