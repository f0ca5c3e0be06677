#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/progression/economyType.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A display of one player (or opponent) value on a label or picture; it redraws on the main
/// menu's and the round controller's value-change events and never polls.
class CoinsUpdater : public engine::Component {
public:
    /// What this display shows; set in the scene.
    economyType _economyType = economyType::gems;
    /// The label text kinds write into; found on the object or below it when left empty.
    engine::Ref<engine::Text> CoinsText;

    static void Describe(engine::TypeBuilder<CoinsUpdater>& t);

    void OnEnable() override;

    /// Redraws the display from the stored value its kind names.
    void UpdateCoins();
    /// Puts the picture at `storedPath` on the object's Image and/or SpriteRenderer; a missing
    /// picture keeps the current one.
    void updateAvatar(const std::string& storedPath);
};
