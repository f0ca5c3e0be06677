/*
 * Turns a sound effect value into text: a fixed literal for a named value, digits written into the
 * caller's buffer for anything else.
 */
#include "game/services/soundType.h"

#include <cstdio>

const char* soundTypeName(soundType value, char (&numberBuffer)[16]) {
    switch (value) {
        case soundType::click: return "click";
        case soundType::win: return "win";
        case soundType::lose: return "lose";
        case soundType::dressupApply: return "dressupApply";
        case soundType::matchingSound: return "matchingSound";
        case soundType::spinSound: return "spinSound";
        case soundType::spinStop: return "spinStop";
        case soundType::spinReward: return "spinReward";
        case soundType::dressClick: return "dressClick";
        case soundType::shineSound: return "shineSound";
        case soundType::fanfare: return "fanfare";
    }
    // A value cast from 42 arrives here and yields "42". Sixteen bytes hold even "-2147483648"
    // with its terminator.
    std::snprintf(numberBuffer, sizeof numberBuffer, "%d", static_cast<int>(value));
    return numberBuffer;
}
