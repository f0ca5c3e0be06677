#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/progression/ITEM_TYPES.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// One section of the prize wheel, edited in the scene.
struct WheelItem {
    /// The section's object on the wheel; its local z rotation is the section's angle, and its
    /// first child is the prize picture that the reward display enlarges.
    engine::Ref<engine::GameObject> itemObject;
    /// Relative weight in the pick; 0 never wins (but see WheelManager::PickWinningItem).
    float dropChance = 1;
    ITEM_TYPES itemType = ITEM_TYPES::None;
    int itemValue = 1;

    static void Describe(engine::TypeBuilder<WheelItem>& t);
};
