/*
 * Handles one skin button, whose lock state is a stored number looked up by the skin's id. Start
 * applies the first lock, sets the badge and wires the tap to UpdateSkin. A tap on a locked skin
 * goes to UnlockWithAd, whose reward callback stores the unlock and then calls UpdateSkin again to
 * choose the skin. The choice itself is stored by the button's position, and the main menu then
 * moves the highlight.
 */
#include "game/progression/SkinInfo.h"

#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/placements/AdNetworkController.h"
#include "game/progression/MainMenu.h"
#include "game/services/SoundsManager.h"
#include "game/state/PlayerPrefsManager.h"

namespace {
constexpr int kNeverShown = 0;
constexpr int kLocked = 1;
constexpr int kUnlocked = 2;

bool LocksOnFirstSight(int id) { return id == 2 || id == 3; }
}  // namespace

void SkinInfo::Describe(engine::TypeBuilder<SkinInfo>& t) {
    t.Field("id", &SkinInfo::id)
        .Field("adImg", &SkinInfo::adImg)
        .Field("adLabel", &SkinInfo::adLabel)
        .Method("UpdateSkin", &SkinInfo::UpdateSkin);
}

void SkinInfo::Start() {
    if (MainMenu* menu = MainMenu::Instance()) menu->updateGlowPosition();
    const std::string key = PlayerPrefsManager::SkinLockKey(id);
    // Only a skin with no lock value yet is locked here, so a skin already unlocked (2) is not
    // locked again on the next Start.
    if (LocksOnFirstSight(id) && PlayerPrefsManager::GetInt(key) == kNeverShown)
        PlayerPrefsManager::SetInt(key, kLocked);
    ShowLockBadge();
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    Listen(button->onClick.AddListener([this] { UpdateSkin(); }));
}

void SkinInfo::OnEnable() {
    if (engine::Text* label = adLabel.Get()) label->SetText(kWatchAdText);
}

void SkinInfo::ShowLockBadge() {
    if (engine::GameObject* badge = adImg.Get()) badge->SetActive(isLocked());
}

void SkinInfo::UnlockWithAd() {
    AdNetworkController* ads = AdNetworkController::Instance();
    // The callback can run after this button is gone, so it takes the id by value and reaches the
    // object only through a Ref that it tests first.
    const int skin = id;
    engine::Ref<SkinInfo> self(this);
    const bool shown = ads && ads->ShowRewardedAd(
                                  [skin, self] {
                                      // The reward is the player's even if the panel closed while the ad played.
                                      PlayerPrefsManager::SetInt(PlayerPrefsManager::SkinLockKey(skin), kUnlocked);
                                      // The unlock has to be stored before this point: UpdateSkin
                                      // checks isLocked and would otherwise ask for another ad. A
                                      // button that is inactive by now keeps the unlock but isn't
                                      // chosen.
                                      if (SkinInfo* live = self.Get()) {
                                          live->ShowLockBadge();
                                          if (live->isActiveAndEnabled()) live->UpdateSkin();
                                      }
                                  },
                                  nullptr);
    if (shown) return;
    engine::Log::Debug("SkinInfo: no rewarded ad to unlock skin " + std::to_string(id));
    if (engine::Text* label = adLabel.Get()) label->SetText(kNoVideoText);
}

bool SkinInfo::isLocked() const { return PlayerPrefsManager::GetInt(PlayerPrefsManager::SkinLockKey(id)) == kLocked; }

void SkinInfo::UpdateSkin() {
    if (isLocked()) return UnlockWithAd();
    // The position is stored, not the id: the third button under its parent stores 2 whatever its
    // id.
    PlayerPrefsManager::PlayerSkin(gameObject()->GetSiblingIndex());
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->PlayTheSound(soundType::dressupApply, false);
    MainMenu::CallBackEvents();
    if (MainMenu* menu = MainMenu::Instance()) menu->updateGlowImage();
}
