#include "game/progression/SkinInfo.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/progression/MainMenu.h"
#include "game/services/SoundsManager.h"
#include "game/state/PlayerPrefsManager.h"

namespace {
constexpr int kNeverShown = 0;
constexpr int kLocked = 1;

bool LocksOnFirstSight(int id) { return id == 2 || id == 3; }
}  // namespace

void SkinInfo::Describe(engine::TypeBuilder<SkinInfo>& t) {
    t.Field("id", &SkinInfo::id).Field("adImg", &SkinInfo::adImg).Method("UpdateSkin", &SkinInfo::UpdateSkin);
}

void SkinInfo::Start() {
    if (MainMenu* menu = MainMenu::Instance()) menu->updateGlowPosition();
    const std::string key = PlayerPrefsManager::SkinLockKey(id);
    if (LocksOnFirstSight(id) && PlayerPrefsManager::GetInt(key) == kNeverShown) {
        PlayerPrefsManager::SetInt(key, kLocked);
        if (engine::GameObject* badge = adImg.Get()) badge->SetActive(true);
    }
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    engine::Ref<SkinInfo> self(this);
    button->onClick.AddListener([self] {
        if (SkinInfo* live = self.Get()) live->UpdateSkin();
    });
}

bool SkinInfo::isLocked() const { return PlayerPrefsManager::GetInt(PlayerPrefsManager::SkinLockKey(id)) == kLocked; }

void SkinInfo::UpdateSkin() {
    if (isLocked()) return;
    PlayerPrefsManager::PlayerSkin(gameObject()->GetSiblingIndex());
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->PlayTheSound(soundType::dressupApply, false);
    MainMenu::CallBackEvents();
    if (MainMenu* menu = MainMenu::Instance()) menu->updateGlowImage();
}

ENGINE_REGISTER_TYPE(SkinInfo);
