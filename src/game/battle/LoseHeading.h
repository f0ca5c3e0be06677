#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The lose panel's heading label: when the round is lost it shows kind words that fit how far
/// the player's total fell short of the rival's (close, clear or far).
class LoseHeading : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<LoseHeading>& t);

    void OnEnable() override;

    /// Sets the label on this object from the round's two totals.
    void ShowMargin();

    /// The heading of a lost round (equal totals included) with totals `player` and `rival`.
    static std::string Words(int player, int rival);
};
