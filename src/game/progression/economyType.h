/*
 * Numbers the kinds of value a display can show and pairs each number with its text name. The
 * codec at the end joins the enum and the name table, so content loading and saving go through
 * that one table.
 */
#pragma once

#include <cstdint>
#include <utility>

#include "engine/ui/NamedEnum.h"

/// Which stored (or matched-opponent) value a CoinsUpdater display shows.
enum class economyType : int32_t {
    // The numbers are written out because content may hold them: renumbering a kind would make
    // stored values select a different display.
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

// A new kind needs a row here as well as an enumerator, or the codec has no name for it. The
// spelling, including its mixed capitals, is what content has to write.
struct economyTypeNames {
    static constexpr std::pair<const char*, economyType> values[] = {
        {"gems", economyType::gems},
        {"tickets", economyType::tickets},
        {"trophies", economyType::trophies},
        {"totalWins", economyType::totalWins},
        {"playerName", economyType::playerName},
        {"playerAvatar", economyType::playerAvatar},
        {"TrophiesSlider", economyType::TrophiesSlider},
        {"PlayerSkin", economyType::PlayerSkin},
        {"PlayerHair", economyType::PlayerHair},
        {"PlayerHand", economyType::PlayerHand},
        {"EnemyName", economyType::EnemyName},
        {"EnemyAvatar", economyType::EnemyAvatar},
        {"GamePlayBG", economyType::GamePlayBG},
        {"TotalGames", economyType::TotalGames},
    };
};

/// Content writes a display kind by name ("gems") or by value.
template <>
struct engine::FieldCodec<economyType> : engine::NamedEnumCodec<economyType, economyTypeNames> {};
