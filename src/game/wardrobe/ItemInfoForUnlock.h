#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/data/DataAsset.h"
#include "game/wardrobe/ItemData.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// One wardrobe category (content/assets/<name>.json). Its name prefixes the items' unlock keys
/// and names the category's put-on particle effect.
class ItemInfoForUnlock : public engine::DataAsset {
public:
    int ItemID = 0;
    /// Shuffled already this round (or must not be); reset at every round start.
    bool isShuffeled = false;
    bool showThis = false;
    int min = 0;
    int max = 0;
    int minScore = 0;
    int maxScore = 0;
    engine::Vector3 offset;
    std::vector<ItemData> itemsInfo;

    static void Describe(engine::TypeBuilder<ItemInfoForUnlock>& t);

    /// Shuffles itemsInfo in place (Fisher-Yates from the end) once, then sets isShuffeled.
    void ShuffleAllItemData();
    /// Clears the worn mark of every item.
    void SetClickedItemsNull();
    /// The item's unlock key value (1 unlocked, 0 when never written).
    int returnPrefsValue(const ItemData& item) const;
};
