#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/state/RoundResult.h"

class ItemInfoForUnlock;
struct ItemData;

/// What one round carries between components and scenes, kept in one place: the open category,
/// the matched rival, the result and what of it has been paid. Frame loop only.
struct RoundState {
    /// Index of the open category; kept from one round to the next.
    int dressID = 0;
    /// The open category's asset; null until a category is opened in this round.
    std::shared_ptr<ItemInfoForUnlock> currentItemInfo;
    /// The item last put on; points into currentItemInfo's list.
    ItemData* currentItemData = nullptr;
    /// The rival's display name; empty until a matching panel first starts.
    std::string enemySelectedName;
    /// Index of the rival's picture in "Avatar/".
    int32_t enemySelectedCount = 0;
    /// The latest verdict's result; its reward stays until the next verdict.
    RoundResult result;
    /// The analytics event that closing the result panel logs ("" until a verdict).
    std::string gamePlayEvent;
    /// Gems of `result` already stored.
    int32_t gemsPaid = 0;
    /// Counts the rounds begun in this process, so late answers can tell their round.
    int serial = 0;

    /// The process's one round state.
    static RoundState& Current();
    /// Everything back to how a fresh process starts (tests).
    static void Reset();
    /// A gameplay scene starts a round: forgets the open category's asset and item, the result
    /// event and the payment record; the rival, the category index and the last reward stay.
    static void BeginRound();
    /// Stores what is still owed so that `total` gems of round `serial`'s result are paid, and
    /// nothing when that much (or more) is paid already or the round is over. Returns the gems
    /// stored now.
    static int32_t PayGemsUpTo(int round, int32_t total);
};
