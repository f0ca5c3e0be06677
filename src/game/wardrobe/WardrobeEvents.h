#pragma once

#include "engine/core/Event.h"

/// The wardrobe's broadcasts. Item buttons, outfit slots, the grid and the value displays never
/// call each other: they raise and hear these.
struct WardrobeEvents {
    /// Every value display of the scene redraws.
    static inline engine::Event<> onUpdateCoins;
    /// Every item button loses its selection mark.
    static inline engine::Event<> RestSprites;
    /// Item button id (0 = take off) for the open category's outfit slot.
    static inline engine::Event<int> UpdateDressUpItem;
    /// The open category's slot shows its default part again.
    static inline engine::Event<int> onResetItem;
    /// A category (its index) was opened; the item grid fills itself.
    static inline engine::Event<int> onDressUp;

    // What the round's screen does for the wardrobe; the battle's UIHandler hears these.
    /// A category button was tapped: the item grid panel shows.
    static inline engine::Event<> onCategoryTapped;
    /// The category bar switches pages: the strip scrolls back to its start.
    static inline engine::Event<> onPageSwitching;
    /// The page switch with the new page counter is done: the page buttons follow.
    static inline engine::Event<int> onPageSwitched;
};
