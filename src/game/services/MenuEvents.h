#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

/// The main menu's broadcast, for the rooms below the menu that change what it shows.
struct MenuEvents {
    /// Stored player values changed: every value display and avatar choice redraws.
    static inline engine::Event<> onUpdateCoins;
    /// The main menu of the loaded scenes, if any; MainMenu sets it when created.
    static inline engine::Ref<engine::Component> menu;

    /// Raises onUpdateCoins when a main menu exists.
    static void RefreshMenuDisplays() {
        if (menu) onUpdateCoins.Raise();
    }
};
