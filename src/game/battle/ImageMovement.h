#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/physics2d/TriggerEnter2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/GemFlight.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The moving marker of a result panel's reward bar: it shows the round's trophy and gems (the
/// result sequence has stored them), follows the marker over the multiplier zones with the bar's
/// label, lets the player claim the amount shown by watching a rewarded ad, and its close button
/// pays whatever of the round is still owed and returns to the main menu.
class ImageMovement : public engine::Component, public engine::ITriggerEnter2D {
public:
    /// The trophy amount; its parent is the whole trophy display.
    engine::Ref<engine::Text> trophiesText;
    /// The gem amount of the round.
    engine::Ref<engine::Text> gemsCount;
    /// The bar's multiplier label.
    engine::Ref<engine::Text> multiplierText;
    /// The button around the multiplier label that claims the amount shown.
    engine::Ref<engine::Button> claimButton;
    /// The full-screen widget of the panel the claimed gems fly over, from the gemsCount label
    /// to the scene's gem counter (a GemFlight) before the main menu loads; without either the
    /// menu loads at once.
    engine::Ref<engine::GameObject> flightLayer;
    /// The amount on the multiplier label.
    int32_t tempNum = 0;
    /// The trophies a win pays.
    int32_t trophyNum = 0;

    static void Describe(engine::TypeBuilder<ImageMovement>& t);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    /// A won round: shows its one trophy.
    void GameWin();
    /// A lost round: hides the trophy display.
    void GameLose();
    /// The label shows "Get " and `num` times the round's reward.
    void multiplierNumber(int num);
    /// Pays what is still owed of the round's reward in gems (no multiplier), logs the round's
    /// result event and loads the main menu once the gems have flown to the counter. Later
    /// presses do nothing.
    void closeBtn();
    /// The claim button: stops the marker and shows a rewarded ad; when the ad reports its
    /// reward, the round has paid exactly the amount the label showed. Does nothing without a
    /// loaded ad or before the marker has touched a zone.
    void claimBtn();

    /// The claim button's label when no rewarded ad is loaded.
    static constexpr const char* kNoVideoText = "No video now";

    /// The multiplier of a bar zone by its object name ("Arrow (4)" is 5); 0 for other names.
    static int ZoneMultiplier(const std::string& zoneName);

private:
    enum class Claim { Open, Showing, Paid };
    void RefreshClaimButton();
    void SetMarkerMoving(bool moving);

    engine::Task LeaveAfterGemsLand(GemFlight* flight, int32_t amount);
    static void LoadMainMenu();

    Claim claim_ = Claim::Open;
    bool leaving_ = false;
};
