/*
 * Runs one button of the avatar list. Enabling it derives its number and picture, applies the
 * trophy lock and subscribes to value changes, while Start wires the tap. A tap stores the number
 * through PlayerPrefsManager and notifies the displays; the value-change event also sets listening
 * buttons back to normal size.
 */
#include "game/progression/AvatarInfo.h"

#include <string>

#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progression/MainMenu.h"
#include "game/services/SoundsManager.h"
#include "game/state/PlayerPrefsManager.h"

namespace {
constexpr float kChosenScale = 1.1f;
}

void AvatarInfo::Describe(engine::TypeBuilder<AvatarInfo>& t) {
    t.Field("id", &AvatarInfo::id)
        .Field("RequiredTrophies", &AvatarInfo::RequiredTrophies)
        .Field("obj", &AvatarInfo::obj)
        .Method("setIDAndImage", &AvatarInfo::setIDAndImage)
        .Method("UpdateAvatar", &AvatarInfo::UpdateAvatar)
        .Method("UpdateAvatarAndAssign", &AvatarInfo::UpdateAvatarAndAssign);
}

void AvatarInfo::OnEnable() {
    setIDAndImage();
    ApplyLock();
    ListenWhileEnabled(MainMenu::onUpdateCoins.Subscribe(this, &AvatarInfo::UpdateAvatarAndAssign));
}

void AvatarInfo::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    Listen(button->onClick.AddListener([this] { UpdateAvatar(); }));
}

void AvatarInfo::setIDAndImage() {
    // Reordering the siblings changes which avatar each button stands for; the first one gets id 0
    // and "Avatar/0".
    id = gameObject()->GetSiblingIndex();
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    if (engine::SpritePtr picture = engine::Sprite::Load("Avatar/" + std::to_string(id))) image->sprite(picture);
}

void AvatarInfo::ApplyLock() {
    if (!obj) obj.Reset(gameObject()->GetChild(0));
    // Reaching the threshold exactly unlocks: with 50 required, 49 is locked and 50 is open.
    locked_ = PlayerPrefsManager::trophiesCount() < RequiredTrophies;
    if (auto* button = GetComponent<engine::Button>()) button->interactable(!locked_);
    if (engine::GameObject* overlay = obj.Get()) overlay->SetActive(locked_);
}

void AvatarInfo::UpdateAvatar() {
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->PlayTheSound(soundType::click, false);
    PlayerPrefsManager::playerAvatar(id);
    MainMenu::CallBackEvents();
    // Must come after CallBackEvents, since the value-change handler puts this button back to
    // scale 1 too.
    transform().localScale({kChosenScale, kChosenScale, kChosenScale});
}

void AvatarInfo::UpdateAvatarAndAssign() { transform().localScale({1, 1, 1}); }
