/*
 * Turns two lists of slot points into a round result by summing each side and comparing the
 * totals; the reward keeps its default of 0.
 */
#include "game/state/RoundResult.h"

#include <numeric>
#include <utility>

RoundResult RoundResult::Decide(std::vector<int32_t> playerSlots, std::vector<int32_t> enemySlots) {
    RoundResult result;
    result.playerTotal = std::accumulate(playerSlots.begin(), playerSlots.end(), int32_t{0});
    result.enemyTotal = std::accumulate(enemySlots.begin(), enemySlots.end(), int32_t{0});
    result.won = result.playerTotal > result.enemyTotal;
    // Moved only after both sums are taken, since a moved-from vector no longer holds the points.
    result.playerSlots = std::move(playerSlots);
    result.enemySlots = std::move(enemySlots);
    return result;
}
