#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/TriggerEnter2D.h"
#include "engine/ui/Text.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The moving marker of a result panel's reward bar: it pays the round's trophy and win when
/// its panel is shown, follows the marker over the multiplier zones with the bar's label, and
/// its close button pays the round's gems and returns to the main menu.
class ImageMovement : public engine::Component, public engine::ITriggerEnter2D {
public:
    /// The trophy amount; its parent is the whole trophy display.
    engine::Ref<engine::Text> trophiesText;
    /// The gem amount of the round.
    engine::Ref<engine::Text> gemsCount;
    /// The bar's multiplier label.
    engine::Ref<engine::Text> multiplierText;
    /// The amount on the multiplier label.
    int32_t tempNum = 0;
    /// The trophies a win pays.
    int32_t trophyNum = 0;

    static void Describe(engine::TypeBuilder<ImageMovement>& t);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    /// A won round: shows and stores one trophy (total and current city) and one more win.
    void GameWin();
    /// A lost round: hides the trophy display.
    void GameLose();
    /// The label shows "Get " and `num` times the round's reward.
    void multiplierNumber(int num);
    /// Pays the round's reward in gems (no multiplier), logs the round's result event and loads
    /// the main menu.
    void closeBtn();

    /// The multiplier of a bar zone by its object name ("Arrow (4)" is 5); 0 for other names.
    static int ZoneMultiplier(const std::string& zoneName);
};
