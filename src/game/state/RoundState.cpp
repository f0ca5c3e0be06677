/*
 * Holds the single round state of the process and pays a round's gems in instalments, using the
 * round serial and the amount already paid to avoid paying twice.
 */
#include "game/state/RoundState.h"

#include "game/state/PlayerPrefsManager.h"

RoundState& RoundState::Current() {
    static RoundState state;
    return state;
}

void RoundState::Reset() { Current() = RoundState{}; }

void RoundState::BeginRound() {
    RoundState& state = Current();
    state.currentItemInfo = nullptr;
    state.currentItemData = nullptr;
    state.gamePlayEvent.clear();
    state.gemsPaid = 0;
    ++state.serial;
}

int32_t RoundState::PayGemsUpTo(int round, int32_t total) {
    RoundState& state = Current();
    if (round != state.serial || total <= state.gemsPaid) return 0;
    // Only the difference is added: with 30 paid and a total of 90, 60 gems are stored, and
    // repeating the call returns 0.
    const int32_t owed = total - state.gemsPaid;
    PlayerPrefsManager::gemsCount(PlayerPrefsManager::gemsCount() + owed);
    state.gemsPaid = total;
    return owed;
}
