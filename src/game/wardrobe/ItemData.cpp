/*
 * Registers the fields of a wardrobe item with the type builder under fixed names, the worn mark
 * included, so they can be reached by name.
 */
#include "game/wardrobe/ItemData.h"

#include "engine/data/TypeBuilder.h"

void ItemData::Describe(engine::TypeBuilder<ItemData>& t) {
    t.Field("prefsID", &ItemData::prefsID)
        .Field("itemPoints", &ItemData::itemPoints)
        .Field("itemUnlockGems", &ItemData::itemUnlockGems)
        .Field("isClicked", &ItemData::isClicked)
        .Field("isItemLocked", &ItemData::isItemLocked)
        .Field("itemSprite", &ItemData::itemSprite)
        .Field("ItemBtnSprite", &ItemData::ItemBtnSprite);
}
