/*
 * Drives the panel at the end of a round: a marker crossing zones picks a multiplier, a rewarded
 * ad pays the multiplied reward, and closing asks for the plain reward and goes to the main menu.
 * `claim_` steers this: Open while the offer can change or be claimed, Showing while an ad runs,
 * Paid once its reward came. Both payments go through RoundState::PayGemsUpTo with the serial of
 * the round, and leaving waits for the gem flight when there is one to show.
 */
#include "game/battle/ImageMovement.h"

#include <array>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Image.h"
#include "game/battle/GemFlight.h"
#include "game/battle/UIHandler.h"
#include "game/placements/AdNetworkController.h"
#include "game/services/RemoteValues.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/state/RoundState.h"
#include "game/wardrobe/GameManager.h"

namespace {

constexpr const char* kZoneTag = "TagUI";
constexpr int kMainMenuBuildIndex = 1;
constexpr float kDisabledAlpha = 0.45f;

// Keyed by the exact name of the zone object. A zone renamed in the scene gets multiplier 0, and
// the marker then passes it without changing the offer.
constexpr std::array<std::pair<const char*, int>, 7> kZones{{
    {"Arrow (1)", 2},
    {"Arrow (2)", 3},
    {"Arrow (3)", 4},
    {"Arrow (4)", 5},
    {"Arrow (5)", 4},
    {"Arrow (6)", 3},
    {"Arrow (7)", 2},
}};

}  // namespace

void ImageMovement::Describe(engine::TypeBuilder<ImageMovement>& t) {
    t.Field("trophiesText", &ImageMovement::trophiesText)
        .Field("gemsCount", &ImageMovement::gemsCount)
        .Field("multiplierText", &ImageMovement::multiplierText)
        .Field("claimButton", &ImageMovement::claimButton)
        .Field("flightLayer", &ImageMovement::flightLayer)
        .Method("GameWin", &ImageMovement::GameWin)
        .Method("GameLose", &ImageMovement::GameLose)
        .Method("multiplierNumber", &ImageMovement::multiplierNumber)
        .Method("closeBtn", &ImageMovement::closeBtn)
        .Method("claimBtn", &ImageMovement::claimBtn);
}

void ImageMovement::OnEnable() {
    ListenWhileEnabled(UIHandler::OnGameWin.Subscribe(this, &ImageMovement::GameWin));
    ListenWhileEnabled(UIHandler::OnGameLose.Subscribe(this, &ImageMovement::GameLose));
}

void ImageMovement::Start() {
    // Shows the plain reward; the multiplied amount replaces it only when the ad has paid.
    if (gemsCount) gemsCount->text(std::to_string(UIHandler::totalReward));
    // The panel's value displays were switched on after the round's last refresh; draw them now,
    // with the trophy of a win already stored.
    GameManager::callBackEvents();
    RefreshClaimButton();
}

// Polled each frame, because nothing here is notified when a rewarded ad becomes ready or stops
// being so.
void ImageMovement::Update() { RefreshClaimButton(); }

void ImageMovement::OnTriggerEnter2D(engine::Collider2D* other) {
    // Once a claim began, the label keeps the amount being claimed.
    if (claim_ != Claim::Open) return;
    if (!other || !other->gameObject()->CompareTag(kZoneTag)) return;
    if (const int multiplier = ZoneMultiplier(other->gameObject()->name()); multiplier > 0)
        multiplierNumber(multiplier);
}

int ImageMovement::ZoneMultiplier(const std::string& zoneName) {
    for (const auto& [name, multiplier] : kZones)
        if (zoneName == name) return multiplier;
    return 0;
}

void ImageMovement::GameWin() {
    // The trophy and the win were stored with the rest of the round at the verdict.
    trophyNum = 1;
    if (trophiesText) trophiesText->text(std::to_string(trophyNum));
}

void ImageMovement::GameLose() {
    if (!trophiesText) return;
    // Hides the label's parent, so whatever else sits under that parent disappears with the
    // number.
    if (engine::GameObject* display = trophiesText->gameObject()->parent()) display->SetActive(false);
}

// A `totalReward` of 30 in a zone worth 4 makes an offer of 120. The button is refreshed at once
// so that its label matches the amount a tap would claim.
void ImageMovement::multiplierNumber(int num) {
    tempNum = num * UIHandler::totalReward;
    RefreshClaimButton();
}

void ImageMovement::RefreshClaimButton() {
    const AdNetworkController* ads = AdNetworkController::Instance();
    // Once a claim began this counts as true, so the label keeps the claimed amount even when no
    // further ad is ready. The button stays disabled all the same, since it also needs an open
    // claim.
    const bool video = claim_ != Claim::Open || (ads && ads->IsRewardedAdReady());
    if (multiplierText) {
        const std::string label = !video ? kNoVideoText : tempNum > 0 ? "Get " + std::to_string(tempNum) : "Get";
        // This runs every frame, so the text is set only when it differs.
        if (multiplierText->text() != label) multiplierText->text(label);
    }
    if (!claimButton) return;
    const bool enabled = claim_ == Claim::Open && video && tempNum > 0;
    claimButton->interactable(enabled);
    // The engine's buttons have no disabled look of their own: a disabled claim is faded.
    if (engine::Image* face = claimButton->GetComponent<engine::Image>()) {
        engine::Color c = face->color();
        c.a = enabled ? 1.0f : kDisabledAlpha;
        face->color(c);
    }
}

void ImageMovement::SetMarkerMoving(bool moving) {
    if (engine::Animator* marker = GetComponent<engine::Animator>()) marker->SetEnabled(moving);
}

// Checks the button's conditions again, since the ad's readiness may have changed after the last
// refresh.
void ImageMovement::claimBtn() {
    AdNetworkController* ads = AdNetworkController::Instance();
    if (claim_ != Claim::Open || tempNum <= 0 || !ads || !ads->IsRewardedAdReady()) return;
    // The amount and the round are copied into the reward callback, so the payment belongs to this
    // claim even if another round is current when it arrives.
    const int32_t offer = tempNum;
    const int round = RoundState::Current().serial;
    // The callbacks can outlive the panel, so they hold a Ref, which then gives null, instead of
    // `this`.
    engine::Ref<ImageMovement> self(this);
    const bool shown = ads->ShowRewardedAd(
        [self, offer, round] {
            // Paid through the round state, so a reward that arrives after the panel is gone still
            // lands, and only once.
            const int32_t paid = RoundState::PayGemsUpTo(round, offer);
            // Only gems really paid are logged; the claim turns to Paid either way.
            if (paid > 0)
                if (RemoteValues* remote = RemoteValues::Instance())
                    remote->LogRewardEvent(static_cast<float>(paid), "Multiplier");
            if (ImageMovement* panel = self.Get()) {
                panel->claim_ = Claim::Paid;
                if (panel->gemsCount) panel->gemsCount->text(std::to_string(offer));
                GameManager::callBackEvents();
            }
        },
        [self] {
            ImageMovement* panel = self.Get();
            // When the reward came before the close, the claim is already Paid and must not be
            // opened again.
            if (!panel || panel->claim_ != Claim::Showing) return;
            // Closed before its end: the marker moves on and another ad may be claimed.
            panel->claim_ = Claim::Open;
            panel->SetMarkerMoving(true);
        });
    // An ad that was not shown leaves the claim open and the marker moving.
    if (!shown) return;
    claim_ = Claim::Showing;
    SetMarkerMoving(false);
    RefreshClaimButton();
}

void ImageMovement::closeBtn() {
    // The flag is not cleared here, so a second tap cannot start another flight or another load.
    if (leaving_) return;
    leaving_ = true;
    RoundState& round = RoundState::Current();
    // Must come before `gemsPaid` is read below, as that figure decides whether gems fly and how
    // many they stand for.
    RoundState::PayGemsUpTo(round.serial, UIHandler::totalReward);
    if (RemoteValues* remote = RemoteValues::Instance()) remote->LogCustomEvent(UIHandler::gamePlayEvent);
    GemFlight* flight = engine::Runtime::FindObjectOfType<GemFlight>();
    if (!flight || !flightLayer || round.gemsPaid <= 0) {
        LoadMainMenu();
        return;
    }
    // Stops the marker so that the offer does not go on changing while the gems fly.
    SetMarkerMoving(false);
    StartSequence(LeaveAfterGemsLand(flight, round.gemsPaid));
}

// Runs the flight as a sequence of the GemFlight and waits for it here, so the menu loads only
// after the gems have landed. The counter ends on the stored total, which already includes the
// payment made in closeBtn. Without a reward label the gems start from the middle of the layer.
engine::Task ImageMovement::LeaveAfterGemsLand(GemFlight* flight, int32_t amount) {
    engine::Ref<engine::GameObject> from(gemsCount ? gemsCount->gameObject() : flightLayer.Get());
    engine::SequenceHandle landing =
        flight->StartSequence(flight->Fly(flightLayer, from, amount, PlayerPrefsManager::gemsCount()));
    co_await engine::WaitFor(landing);
    LoadMainMenu();
}

// The direct load is a fallback, so that closing the panel still leads to the menu in a scene
// without a GameManager.
void ImageMovement::LoadMainMenu() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->MainMenu();
    } else {
        engine::Log::Warning("ImageMovement: no GameManager; loading the main menu directly");
        engine::SceneManager::LoadSceneAsync(kMainMenuBuildIndex);
    }
}
