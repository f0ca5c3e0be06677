/*
 * Runs the prize wheel from tap to payout. SpinTheWheel decides how a spin is paid for, and
 * spinWheelItems picks the winner before Spin animates the wheel towards it. Spin then fires
 * onReward; when StartReward is wired there, ShowReward enlarges a copy of the winning section.
 * ClaimReward ends the cycle: it removes the display, resets the wheel and pays winningItem once.
 * spinUnderway_ blocks new spins from start to claim, prizeClaimed_ blocks double payment, and
 * musicLowered_ pairs each lowering of the music with one restore.
 */
#include "game/progression/WheelManager.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TypeBuilder.h"
#include "game/placements/AdNetworkController.h"
#include "game/progression/MainMenu.h"
#include "game/progression/ResourceTracker.h"
#include "game/services/LogEvent.h"
#include "game/services/PlayHaptic.h"
#include "game/services/SoundsManager.h"
#include "game/state/PlayerPrefsManager.h"

namespace {

void Play(soundType sound) {
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->PlayTheSound(sound, false);
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

/// Angles as a designer reads them: 45, -22.5.
std::string FormatAngle(float degrees) {
    std::ostringstream out;
    out << degrees;
    return out.str();
}

// The kinds SimulateTheWheel reports on; None is left out because it pays nothing.
constexpr ITEM_TYPES kPaidTypes[] = {ITEM_TYPES::Ticket, ITEM_TYPES::trophies, ITEM_TYPES::Gems};

}  // namespace

std::string ItemTypeName(ITEM_TYPES type) {
    for (const auto& [name, value] : ITEM_TYPESNames::values)
        if (value == type) return name;
    return std::to_string(static_cast<int32_t>(type));
}

void WheelItem::Describe(engine::TypeBuilder<WheelItem>& t) {
    t.Field("itemObject", &WheelItem::itemObject)
        .Field("dropChance", &WheelItem::dropChance)
        .Field("itemType", &WheelItem::itemType)
        .Field("itemValue", &WheelItem::itemValue);
}

void WheelManager::Describe(engine::TypeBuilder<WheelManager>& t) {
    t.Field("wheelItems", &WheelManager::wheelItems)
        .Field("spinButton", &WheelManager::spinButton)
        .Field("adBtn", &WheelManager::adBtn)
        .Field("ticketFace", &WheelManager::ticketFace)
        .Field("videoFace", &WheelManager::videoFace)
        .Field("videoLabel", &WheelManager::videoLabel)
        .Field("closeBtn", &WheelManager::closeBtn)
        .Field("spinDirection", &WheelManager::spinDirection)
        .Field("spinCurves", &WheelManager::spinCurves)
        .Field("minSpinTime", &WheelManager::minSpinTime)
        .Field("maxSpinTime", &WheelManager::maxSpinTime)
        .Field("onReward", &WheelManager::onReward)
        .Field("rewardCurve", &WheelManager::rewardCurve)
        .Field("rewardScaleCurve", &WheelManager::rewardScaleCurve)
        .Field("rewardScale", &WheelManager::rewardScale)
        .Field("rewardEffectTemplate", &WheelManager::rewardEffectTemplate)
        .Method("SpinTheWheel", &WheelManager::SpinTheWheel)
        .Method("spinWheelItems", &WheelManager::spinWheelItems)
        .Method("StartReward", &WheelManager::StartReward)
        .Method("ClaimReward", &WheelManager::ClaimReward)
        .Method("ResetTheWheel", &WheelManager::ResetTheWheel)
        .Method("ResetRotation", &WheelManager::ResetRotation)
        .Method("SimulateTheWheel", &WheelManager::SimulateTheWheel);
}

void WheelManager::OnEnable() {
    LogEvent("Spinner_Click");
    RefreshAdMarker();
}

void WheelManager::OnDisable() { RestoreMusic(); }
void WheelManager::OnDestroy() { RestoreMusic(); }

void WheelManager::LowerMusic() {
    musicLowered_ = true;
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->SetMusicLowered(true);
}

void WheelManager::RestoreMusic() {
    // Several paths end a spin and each calls this, so the flag lets only the first one act and
    // keeps a wheel that never lowered the music from raising it.
    if (!musicLowered_) return;
    musicLowered_ = false;
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->SetMusicLowered(false);
}

namespace {
constexpr const char* kVideoText = "Watch a video to spin";
constexpr const char* kNoVideoText = "No video now";

bool VideoReady() {
    AdNetworkController* ads = AdNetworkController::Instance();
    return ads && ads->IsRewardedAdReady();
}
}  // namespace

void WheelManager::RefreshAdMarker() {
    // The paid-spin button appears once at least one spin has been counted, since the first spin
    // is free; its face then shows whether a ticket or a video pays.
    SetActive(adBtn.Get(), PlayerPrefsManager::currentReward() != 0);
    const bool hasTicket = PlayerPrefsManager::ticketsCount() > 0;
    SetActive(ticketFace.Get(), hasTicket);
    SetActive(videoFace.Get(), !hasTicket);
    if (engine::Text* label = videoLabel.Get()) label->SetText(VideoReady() ? kVideoText : kNoVideoText);
}

void WheelManager::Update() {
    // Video readiness can change while the panel is open, so it is checked every frame, but the
    // label is written only when its text would differ.
    if (engine::Text* label = videoLabel.Get(); label && label->gameObject()->activeInHierarchy())
        if (const char* text = VideoReady() ? kVideoText : kNoVideoText; label->text() != text) label->SetText(text);
}

engine::GameObject* WheelManager::wheel() const { return gameObject()->GetChild(0); }

// Whole degrees per section: 8 sections give 45, 7 give 51 with the remainder dropped. An empty
// wheel gives 0 and avoids dividing by zero.
int WheelManager::SectionAngle(int sections) { return sections > 0 ? 360 / sections : 0; }

int WheelManager::LandingOffset(int sections) {
    const int step = SectionAngle(sections);
    // Rounds the section angle down to an even number: 60 stays 60, 45 becomes 44.
    return step - step % 2;
}

void WheelManager::SpinTheWheel() {
    // A tap is ignored while a spin waits for its claim or a requested video is still open, so
    // neither a ticket nor an ad is spent twice.
    if (spinUnderway_ || videoRequested_) return;
    // With no spin counted yet the wheel turns for free; spinWheelItems raises the count, so later
    // spins need a ticket or a video.
    if (PlayerPrefsManager::currentReward() <= 0) return spinWheelItems();
    const int tickets = PlayerPrefsManager::ticketsCount();
    if (tickets > 0) {
        PlayerPrefsManager::ticketsCount(tickets - 1);
        MainMenu::CallBackEvents();
        return spinWheelItems();
    }
    SpinForVideo();
}

void WheelManager::SpinForVideo() {
    AdNetworkController* ads = AdNetworkController::Instance();
    if (!ads || !ads->IsRewardedAdReady()) {
        engine::Log::Debug("WheelManager: no video to pay for a spin");
        return;
    }
    const engine::Ref<WheelManager> self(this);
    // Stays false when the ad fails to start, so the player can tap again at once.
    videoRequested_ = ads->ShowRewardedAd(
        [self] {
            WheelManager* wheel = self.Get();
            // The panel may have closed or another spin begun while the video played, so the state
            // is tested again before spinning.
            if (wheel && wheel->isActiveAndEnabled() && !wheel->spinUnderway_) wheel->spinWheelItems();
        },
        [self] {
            if (WheelManager* wheel = self.Get()) wheel->videoRequested_ = false;
        });
}

void WheelManager::spinWheelItems() {
    LogEvent("Spinner_Played");
    if (engine::Button* button = spinButton.Get()) button->gameObject()->SetActive(false);
    SetActive(closeBtn.Get(), false);
    PlayerPrefsManager::currentReward(PlayerPrefsManager::currentReward() + 1);
    // The winner is settled before the wheel moves; the animation only has to land on it. It must
    // precede StartSequence, which passes winningItem on.
    PickWinningItem(nullptr);
    spinUnderway_ = true;
    prizeClaimed_ = false;
    Play(soundType::click);
    LowerMusic();
    const int spinTime = engine::Random::Range(minSpinTime, maxSpinTime);
    StartSequence(Spin(spinTime, winningItem));
}

// The item is taken by value, so it lives in the coroutine's frame and stays the same across
// suspensions even if winningItem changes.
engine::Task WheelManager::Spin(int spinTime, WheelItem item) {
    engine::GameObject* section = item.itemObject.Get();
    const float targetAngle = section ? section->transform().localRotation() : 0.0f;
    engine::Log::Debug("Winning item: " + ItemTypeName(item.itemType) + std::to_string(item.itemValue) +
                       "\nTarget angle: " + FormatAngle(targetAngle));

    if (spinCurves.empty()) {
        engine::Log::Warning("No spin animation curves defined! Creating and using an example curve...");
        // The sample curve is added to the list itself, so later spins find it and don't warn
        // again.
        spinCurves.push_back(CreateSampleAnimation());
    }
    const engine::AnimationCurve curve = spinCurves[engine::Random::Range(0, static_cast<int>(spinCurves.size()))];

    const int sections = static_cast<int>(wheelItems.size());
    const float startAngle = static_cast<float>(-SectionAngle(sections));
    const float turn = spinDirection == SPIN_DIRECTION::CounterClockwise ? -360.0f : 360.0f;
    // The duration in seconds doubles as the number of full turns, which don't affect where the
    // wheel stops. With 6 sections, 4 seconds, a positive turn and a target of 120, this is 1440 +
    // 120 - 60 = 1500. Starting from -60, a curve value of 1 gives -1560, the same as -120, which
    // cancels the section's own 120.
    const float landingAngle = spinTime * turn + targetAngle - LandingOffset(sections);

    Play(soundType::spinSound);
    // Held as a Ref and tested every frame, because the wheel object may be destroyed while the
    // sequence is suspended.
    const engine::Ref<engine::GameObject> spinning(wheel());
    float elapsed = 0;
    while (elapsed < spinTime) {
        if (spinning)
            spinning->transform().localRotation(startAngle - landingAngle * curve.Evaluate(elapsed / spinTime));
        elapsed += engine::Time::deltaTime();
        co_await engine::EndOfFrame();
    }

    Play(soundType::spinStop);
    co_await engine::Wait(1);
    // The check that follows relies on a wired StartReward having set rewardDisplay already, which
    // ShowReward does before its first suspension.
    engine::InvokeAll(onReward);
    // No reward display followed (nothing listens to onReward): the spin was all there was.
    if (!rewardDisplay) RestoreMusic();
}

void WheelManager::StartReward() { StartSequence(ShowReward()); }

engine::Task WheelManager::ShowReward() {
    // Hiding the children comes before the copy is made, since the copy is added under this same
    // object and has to stay visible.
    for (const auto& child : gameObject()->children()) child->SetActive(false);

    engine::GameObject* section = winningItem.itemObject.Get();
    if (!section) {
        engine::Log::Warning("WheelManager: the winning section has no object to show");
        RestoreMusic();
        co_return;
    }
    engine::GameObject* display = engine::SceneLoader::Instantiate(section, gameObject());
    if (!display) {
        RestoreMusic();
        co_return;
    }
    rewardDisplay.Reset(display);
    display->SetActive(true);
    // The copy carries the section's place on the wheel, so it is moved to the center, set upright
    // and given unit scale.
    display->transform().localPosition({0, 0, 0});
    display->transform().localRotation(0);
    display->transform().localScale({1, 1, 1});

    engine::GameObject* prize = display->GetChild(0);
    // The starting height and scale are kept so that each frame is computed from them; working
    // from the current values would let the changes pile up.
    const float y0 = prize ? prize->transform().localPosition().y : 0.0f;
    const engine::Vector3 s0 = prize ? prize->transform().localScale() : engine::Vector3{1, 1, 1};

    // Works on a local copy, so the sample curve used for an empty setting isn't written back to
    // rewardCurve.
    engine::AnimationCurve height = rewardCurve;
    if (height.empty()) {
        engine::Log::Debug("Creating an example curve to use for the reward...");
        height = CreateSampleAnimation();
    }
    engine::AnimationCurve growth = rewardScaleCurve;
    if (growth.empty()) {
        engine::Log::Debug("Creating an example curve to use for the reward scale...");
        growth = CreateSampleAnimation();
    }

    Play(soundType::spinReward);
    constexpr float kDisplaySeconds = 1;
    float elapsed = 0;
    while (elapsed < kDisplaySeconds) {
        // ClaimReward may destroy the display between frames. This test must come before prize is
        // used, because prize is a raw pointer to the display's child.
        if (!rewardDisplay) {
            RestoreMusic();
            co_return;
        }
        const float t = elapsed / kDisplaySeconds;
        if (prize) {
            // Height is multiplied while scale is added to. With the sample curve halfway through,
            // its value is 0.5, so a starting height of 100 gives 50, and a rewardScale of 0.4
            // turns a scale of 1 into 1.2.
            prize->transform().localPosition({0, y0 * height.Evaluate(t), 0});
            const float grow = rewardScale * growth.Evaluate(t);
            prize->transform().localScale({s0.x + grow, s0.y + grow, s0.z + grow});
        }
        elapsed += engine::Time::deltaTime();
        co_await engine::EndOfFrame();
    }
    // A claim during the display removed the prize: nothing more to show or feel.
    RestoreMusic();
    engine::GameObject* shown = rewardDisplay.Get();
    if (!shown) co_return;
    if (rewardEffectTemplate) engine::SceneLoader::Instantiate(rewardEffectTemplate.name, shown);
    PlayHaptic(HapticTypes::MediumImpact);
}

void WheelManager::ClaimReward() {
    RefreshAdMarker();
    Play(soundType::click);
    ResetRotation();
    if (engine::GameObject* display = rewardDisplay.Get()) engine::Runtime::Destroy(display);
    // Clearing the Ref at once tells a ShowReward still running to stop on its next frame.
    rewardDisplay = nullptr;
    RestoreMusic();
    SetActive(closeBtn.Get(), true);
    spinUnderway_ = false;
    // spinWheelItems clears this flag for each spin, so a repeated claim still tidies the wheel
    // but pays nothing.
    if (prizeClaimed_) {
        engine::Log::Debug("WheelManager: this spin's prize has been paid already");
        return;
    }
    // Set before paying because AddResources raises the value-change event, and a claim made by a
    // listener must find the prize already taken.
    prizeClaimed_ = true;
    if (ResourceTracker* tracker = engine::Runtime::FindObjectOfType<ResourceTracker>()) {
        tracker->AddResources(winningItem);
    } else {
        engine::Log::Warning("WheelManager: no active ResourceTracker to pay the prize");
    }
    RefreshAdMarker();  // a ticket prize pays the next spin
}

void WheelManager::ResetTheWheel() {
    LogEvent("Spinner_End");
    ResetRotation();
    RestoreMusic();
}

// Returns the wheel to the angle Spin starts from, so the next spin begins without a jump.
void WheelManager::ResetRotation() {
    if (engine::GameObject* spinning = wheel())
        spinning->transform().localRotation(static_cast<float>(-SectionAngle(static_cast<int>(wheelItems.size()))));
}

void WheelManager::PickWinningItem(WheelResults* wheelResults) {
    // With no sections, winningItem keeps its previous value.
    if (wheelItems.empty()) return;
    float total = 0;
    for (const WheelItem& item : wheelItems) total += item.dropChance;
    // Draws a point along the summed weights and subtracts them in turn until it is used up. With
    // weights 1, 1 and 2, a draw of 2.5 leaves 1.5, then 0.5, then -1.5, so the third section
    // wins.
    float r = engine::Random::Range(0.0f, total);
    // The last section is the fallback in case float rounding leaves a little of the draw after
    // all the weights are subtracted.
    size_t picked = wheelItems.size() - 1;
    for (size_t i = 0; i < wheelItems.size(); ++i) {
        r -= wheelItems[i].dropChance;
        // Equality counts as a hit, so a draw of exactly 0 picks the first section even if its
        // weight is 0.
        if (r <= 0) {
            picked = i;
            break;
        }
    }
    winningItem = wheelItems[picked];
    // A real spin passes null here; only the simulation collects its picks.
    if (wheelResults) wheelResults->itemsWon.push_back(winningItem);
}

engine::AnimationCurve WheelManager::CreateSampleAnimation() { return engine::AnimationCurve::EaseInOut(0, 0, 1, 1); }

void WheelManager::SimulateTheWheel(int numberOfSpins) {
    WheelResults results;
    // Uses the same pick as a real spin, so the counts reflect the weights as set, but no prize is
    // paid and no spin is counted.
    for (int i = 0; i < numberOfSpins; ++i) PickWinningItem(&results);
    for (ITEM_TYPES type : kPaidTypes) {
        int found = 0;
        for (const WheelItem& item : results.itemsWon) found += item.itemType == type ? 1 : 0;
        results.output += "Found " + ItemTypeName(type) + " " + std::to_string(found) + " time(s).\n";
    }
    // The total covers all picks, so it exceeds the sum of the listed counts when sections of kind
    // None were drawn.
    lastSimulationReport_ =
        "Results from " + std::to_string(results.itemsWon.size()) + " won items:\n" + results.output;
    engine::Log::Debug(lastSimulationReport_);
}
