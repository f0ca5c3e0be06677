#include "game/battle/MatchMaking.h"

#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "game/services/RemoteValues.h"
#include "game/services/SoundsManager.h"
#include "game/services/TutorialHandler.h"
#include "game/state/PlayerPrefsManager.h"

namespace {

void LogEvent(const std::string& name) {
    if (RemoteValues* remote = RemoteValues::Instance()) remote->LogCustomEvent(name);
}

void PlaySound(soundType sound, bool loop) {
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->PlayTheSound(sound, loop);
}

void StopLoopedSound() {
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->StopLoopedSound();
}

std::vector<engine::SpritePtr> LoadFolder(const std::string& folderPath) {
    const int count = MatchMaking::GetSpriteCount(folderPath);
    std::vector<engine::SpritePtr> sprites;
    sprites.reserve(count);
    for (int i = 0; i < count; ++i) sprites.push_back(engine::Sprite::Load(folderPath + std::to_string(i)));
    return sprites;
}

void SetSprite(const engine::Ref<engine::Image>& slot, engine::SpritePtr sprite) {
    if (engine::Image* image = slot.Get()) image->sprite(std::move(sprite));
}

engine::SpritePtr SpriteOf(const engine::Ref<engine::Image>& slot) {
    engine::Image* image = slot.Get();
    return image ? image->sprite() : nullptr;
}

constexpr float kVsAreaRevealY = -265;
// The strip moves its pictures along its first three slots.
constexpr size_t kStripSlots = 3;

}  // namespace

void MatchMaking::Describe(engine::TypeBuilder<MatchMaking>& t) {
    t.Field("enemyAvatar", &MatchMaking::enemyAvatar)
        .Field("VsArea", &MatchMaking::VsArea)
        .Field("mapArea", &MatchMaking::mapArea)
        .Field("maps", &MatchMaking::maps)
        .Field("StartBtn", &MatchMaking::StartBtn)
        .Method("StartButtonClicked", &MatchMaking::StartButtonClicked);
}

void MatchMaking::Start() {
    enemySelectedName = randomName.GetRandomName();
    if (engine::Image* avatar = enemyAvatar.Get())
        enemyName.Reset(avatar->gameObject()->GetComponentInChildren<engine::Text>(true));
    StartSequence(ChooseEnemy());
}

int MatchMaking::GetSpriteCount(const std::string& folderPath) { return engine::Resources::CountPictures(folderPath); }

void MatchMaking::StartButtonClicked() {
    LogEvent("R" + std::to_string(PlayerPrefsManager::TotalGames()) + "Scene_Selection_Start");
}

engine::Task MatchMaking::ChooseEnemy() {
    AllAvatars = LoadFolder("Avatar/");
    duration = engine::Random::Range(20, 25);
    PlaySound(soundType::matchingSound, true);
    getSpCounnt = 0;
    getSpCounnt1 = 0;
    while (getSpCounnt1 < duration) {
        if (getSpCounnt >= static_cast<int>(AllAvatars.size())) getSpCounnt = 0;
        if (getSpCounnt < static_cast<int>(AllAvatars.size())) SetSprite(enemyAvatar, AllAvatars[getSpCounnt]);
        ++getSpCounnt;
        ++getSpCounnt1;
        co_await engine::Wait(0.1f);
    }
    StopLoopedSound();
    enemySelectedCount = getSpCounnt - 1;
    co_await engine::Wait(0.3f);

    PlaySound(soundType::dressupApply, false);
    enemySelectedName = randomName.GetRandomName();
    if (engine::Text* label = enemyName.Get()) {
        label->text(enemySelectedName);
        label->gameObject()->SetActive(true);
    }
    co_await engine::Wait(1);

    if (engine::GameObject* area = VsArea.Get()) engine::Tween::LocalMoveY(area, kVsAreaRevealY, 0.5f);
    StartSequence(ChooseMap());
}

engine::Task MatchMaking::ChooseMap() {
    co_await engine::Wait(0.5f);
    if (engine::GameObject* area = mapArea.Get()) area->SetActive(true);
    AllMapAreas = LoadFolder("Maps/");
    PlaySound(soundType::matchingSound, true);
    duration = engine::Random::Range(15, 25);
    getSpCounnt = 0;
    getSpCounnt1 = 0;
    const size_t slots = std::min(maps.size(), kStripSlots);
    while (getSpCounnt1 < duration) {
        if (getSpCounnt >= static_cast<int>(AllMapAreas.size())) getSpCounnt = 0;
        for (size_t i = slots; i-- > 1;) SetSprite(maps[i], SpriteOf(maps[i - 1]));
        if (slots > 0 && getSpCounnt < static_cast<int>(AllMapAreas.size()))
            SetSprite(maps[0], AllMapAreas[getSpCounnt]);
        ++getSpCounnt;
        ++getSpCounnt1;
        co_await engine::Wait(0.15f);
    }
    PlayerPrefsManager::MapAreaCount(getSpCounnt - 1);
    StopLoopedSound();
    PlaySound(soundType::dressupApply, false);
    co_await engine::Wait(1);

    if (engine::GameObject* button = StartBtn.Get()) button->SetActive(true);
    if (TutorialHandler* tutorial = TutorialHandler::Instance()) tutorial->showNextTutorial(0.2f);
    PlaySound(soundType::dressupApply, false);
}

ENGINE_REGISTER_TYPE(MatchMaking);
