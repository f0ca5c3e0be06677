#pragma once

#include <cstdint>

/// Which stored (or matched-opponent) value a CoinsUpdater display shows.
enum class economyType : int32_t {
    gems = 0,
    tickets = 1,
    trophies = 2,
    totalWins = 3,
    playerName = 4,
    playerAvatar = 5,
    TrophiesSlider = 6,
    PlayerSkin = 7,
    PlayerHair = 8,
    PlayerHand = 9,
    EnemyName = 10,
    EnemyAvatar = 11,
    GamePlayBG = 12,
    TotalGames = 13,
};
