#pragma once

#include "engine/core/Component.h"

/// A character's outfit as the round names it: GameManager holds the player's and the
/// opponent's, and the battle (ScoreHandler) scores and reveals them.
class OutfitScorer : public engine::Component {};
