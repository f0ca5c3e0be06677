/*
 * Copies the stored result of the current round onto the panel whenever it is enabled, so the
 * result must be in RoundState by then.
 */
#include "game/battle/ResultTotals.h"

#include <string>

#include "engine/data/TypeBuilder.h"
#include "game/state/RoundState.h"

void ResultTotals::Describe(engine::TypeBuilder<ResultTotals>& t) {
    t.Field("playerTotal", &ResultTotals::playerTotal)
        .Field("enemyTotal", &ResultTotals::enemyTotal)
        .Field("playerPlate", &ResultTotals::playerPlate)
        .Field("enemyPlate", &ResultTotals::enemyPlate)
        .Field("winnerColor", &ResultTotals::winnerColor)
        .Field("otherColor", &ResultTotals::otherColor)
        .Method("Show", &ResultTotals::Show);
}

void ResultTotals::OnEnable() { Show(); }

void ResultTotals::Show() {
    const RoundResult& result = RoundState::Current().result;
    // Every widget is checked on its own, so a panel lacking some still fills the others.
    if (playerTotal) playerTotal->text(std::to_string(result.playerTotal));
    if (enemyTotal) enemyTotal->text(std::to_string(result.enemyTotal));
    // One flag picks both colours, so the plates cannot both be highlighted.
    if (playerPlate) playerPlate->color(result.won ? winnerColor : otherColor);
    if (enemyPlate) enemyPlate->color(result.won ? otherColor : winnerColor);
}
