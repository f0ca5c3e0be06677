#pragma once

#include <cstdint>
#include <vector>

/// The outcome of one round as a plain value: what each outfit slot counts, both totals, the
/// verdict and the gems the round pays. The reveal only animates it; the store records it whole.
struct RoundResult {
    /// Points each of the player's slots adds to the total, in slot order (0 for a slot that does
    /// not count: worth nothing or showing no picture).
    std::vector<int32_t> playerSlots;
    /// The same for the opponent's slots.
    std::vector<int32_t> enemySlots;
    int32_t playerTotal = 0;
    int32_t enemyTotal = 0;
    /// The player's total is strictly higher; equal totals are a loss.
    bool won = false;
    /// Gems the round pays (before any multiplier); drawn at the verdict.
    int32_t reward = 0;

    /// The totals and the verdict of two outfits given as counted slot points.
    static RoundResult Decide(std::vector<int32_t> playerSlots, std::vector<int32_t> enemySlots);
};
