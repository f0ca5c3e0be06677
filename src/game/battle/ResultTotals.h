#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The result panel's row of both final totals: each plate shows its character's total from the
/// round's result, and the winner's plate is highlighted (the rival's on a draw, since equal
/// totals lose). The names beside them are value displays of their own.
class ResultTotals : public engine::Component {
public:
    engine::Ref<engine::Text> playerTotal;
    engine::Ref<engine::Text> enemyTotal;
    engine::Ref<engine::Image> playerPlate;
    engine::Ref<engine::Image> enemyPlate;
    /// The winner's plate colour; the other plate keeps a quiet one.
    engine::Color winnerColor{1.0f, 0.84f, 0.3f, 1};
    engine::Color otherColor{0.93f, 0.9f, 0.96f, 1};

    static void Describe(engine::TypeBuilder<ResultTotals>& t);

    void OnEnable() override;

    /// Writes both totals and highlights the winner's plate, from the current round's result.
    void Show();
};
