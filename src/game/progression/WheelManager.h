#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/Task.h"
#include "engine/data/PersistentCall.h"
#include "engine/data/TemplateRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progression/ITEM_TYPES.h"
#include "game/progression/SPIN_DIRECTION.h"
#include "game/progression/WheelItem.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// What a diagnostic run of the pick collected.
struct WheelResults {
    std::string output;
    std::vector<WheelItem> itemsWon;
};

/// The prize wheel of the main menu: picks the prize by weight before the wheel moves, turns
/// the wheel (its object's first child) to rest on it, shows the prize enlarged and pays it on
/// the claim. One free spin per installation (`currentReward`); after it a spin costs a ticket,
/// or a rewarded video when the player has none, and goes through the same spin, reward and
/// claim. The music is lowered while a spin and its reward display run and brought back when
/// they end, however they end.
class WheelManager : public engine::Singleton<WheelManager> {
public:
    using ITEM_TYPES = ::ITEM_TYPES;
    using SPIN_DIRECTION = ::SPIN_DIRECTION;

    /// The sections, in pick order.
    std::vector<WheelItem> wheelItems;
    engine::Ref<engine::Button> spinButton;
    /// Shown while the free spin is used up.
    engine::Ref<engine::GameObject> adBtn;
    /// The two faces of the `adBtn` marker: what the next spin costs (a ticket, or a video when
    /// no ticket is left); `videoLabel` says when no video is loaded. All optional.
    engine::Ref<engine::GameObject> ticketFace;
    engine::Ref<engine::GameObject> videoFace;
    engine::Ref<engine::Text> videoLabel;
    engine::Ref<engine::GameObject> closeBtn;
    SPIN_DIRECTION spinDirection = SPIN_DIRECTION::Clockwise;
    /// Easing curves of the spin, one chosen at random per spin.
    std::vector<engine::AnimationCurve> spinCurves;
    /// Bounds of the spin time in whole seconds; the upper one is excluded.
    int minSpinTime = 3;
    int maxSpinTime = 4;
    /// Raised when the wheel has stopped (the layout leads it to StartReward).
    engine::PersistentCalls onReward;
    /// Height and growth of the prize picture over the 1 s reward display.
    engine::AnimationCurve rewardCurve;
    engine::AnimationCurve rewardScaleCurve;
    float rewardScale = 2;
    /// Placed on the prize when the reward display ends; may be empty.
    engine::TemplateRef rewardEffectTemplate;
    /// The section picked for the current spin.
    WheelItem winningItem;
    /// The enlarged copy of the winning section while it is shown.
    engine::Ref<engine::GameObject> rewardDisplay;

    static void Describe(engine::TypeBuilder<WheelManager>& t);

    /// Logs "Spinner_Click" and shows the used-spin marker when a spin was taken.
    void OnEnable() override;
    /// Brings the music back if a spin closed with the wheel lowered it.
    void OnDisable() override;
    void OnDestroy() override;
    /// Whether this wheel holds the music lowered now.
    bool isMusicLowered() const { return musicLowered_; }

    /// The spin button: the free spin while it is unused; then a spin for one ticket, or for a
    /// watched rewarded video when no ticket is left (nothing while none is loaded).
    void SpinTheWheel();
    /// Starts a spin: hides the spin and close buttons, counts the spin, picks and turns.
    void spinWheelItems();
    /// Starts the reward display of `winningItem`.
    void StartReward();
    /// Pays the prize (once per spin), removes the display, puts the wheel back and shows the
    /// close button.
    void ClaimReward();
    /// Logs the end of the visit, puts the wheel to rest and brings the music back if lowered.
    void ResetTheWheel();
    /// Puts the spinning wheel at its rest angle, −(360 / n) degrees.
    void ResetRotation();
    /// The weighted pick into `winningItem`; appended to `wheelResults` when given. An empty
    /// list picks nothing.
    void PickWinningItem(WheelResults* wheelResults);
    /// Eases in and out from (0, 0) to (1, 1): 3t² − 2t³.
    static engine::AnimationCurve CreateSampleAnimation();
    /// Logs how often each prize kind wins over `numberOfSpins` picks; spins and pays nothing.
    void SimulateTheWheel(int numberOfSpins);
    /// The report SimulateTheWheel logged last ("Results from N won items:\n...").
    const std::string& lastSimulationReport() const { return lastSimulationReport_; }

    /// 360 / `sections` in whole degrees (0 without sections): the angle between sections.
    static int SectionAngle(int sections);
    /// SectionAngle rounded toward zero to an even number: what the landing subtracts.
    static int LandingOffset(int sections);

    /// The spinning wheel: the first child of this object.
    engine::GameObject* wheel() const;
    /// A spin has started and its prize has not been claimed yet.
    bool spinUnderway() const { return spinUnderway_; }

    /// Keeps the video face's text in step with whether a video is loaded.
    void Update() override;

private:
    engine::Task Spin(int spinTime, WheelItem item);
    engine::Task ShowReward();
    void RefreshAdMarker();
    void LowerMusic();
    void RestoreMusic();
    void SpinForVideo();

    bool musicLowered_ = false;

    std::string lastSimulationReport_;
    bool spinUnderway_ = false;
    bool prizeClaimed_ = false;
    bool videoRequested_ = false;
};
