/*
 * Splits the draw into whole part and fraction; an exact half rounds up only from an odd whole
 * part.
 */
#include "game/battle/RoundReward.h"

#include <cmath>

namespace {
constexpr int kGemsPerStep = 50;
}

int WinReward(float w) {
    const float whole = std::floor(w);
    const float fraction = w - whole;
    const bool odd = std::fmod(whole, 2.0f) != 0;
    const float rounded = fraction > 0.5f || (fraction == 0.5f && odd) ? whole + 1 : whole;
    return kGemsPerStep * static_cast<int>(rounded);
}
