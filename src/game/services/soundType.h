#pragma once

#include <cstdint>

/// Every sound effect of the game; each value selects one clip field of SoundsManager.
enum class soundType : int32_t {
    click = 0,
    win = 1,
    lose = 2,
    dressupApply = 3,
    matchingSound = 4,
    spinSound = 5,
    spinStop = 6,
    spinReward = 7,
    dressClick = 8,
    shineSound = 9,
    fanfare = 10,
};

/// The value's name ("click"), or the number itself for a value without a name.
const char* soundTypeName(soundType value, char (&numberBuffer)[16]);
