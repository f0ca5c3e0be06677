#pragma once

#include "engine/render/Sprite.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// One wardrobe item of a category asset.
struct ItemData {
    int prefsID = 0;
    int itemPoints = 0;
    int itemUnlockGems = 0;
    /// Run-time mark: the item worn now in its category.
    bool isClicked = false;
    bool isItemLocked = true;
    engine::SpritePtr itemSprite;
    engine::SpritePtr ItemBtnSprite;

    static void Describe(engine::TypeBuilder<ItemData>& t);
};
