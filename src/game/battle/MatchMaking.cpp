/*
 * Runs the search for an opponent and a location as a chain of timed sequences. Enabling the panel
 * only raises a flag; the next Update stops whatever is still running, puts the recorded look back
 * and starts ChooseEnemy, which hands over to ChooseMap at its end. The look must have been
 * recorded by Start before the first search, because the restore copies it back unchecked. Both
 * shuffles share the same step counters, so they have to run one after the other.
 */
#include "game/battle/MatchMaking.h"

#include "engine/anim/Tween.h"
#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/services/LogEvent.h"
#include "game/services/SoundsManager.h"
#include "game/services/TutorialHandler.h"
#include "game/state/PlayerPrefsManager.h"

namespace {

// Silent when the scene has no SoundsManager, so the search runs the same without sound.
void PlaySound(soundType sound, bool loop) {
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->PlayTheSound(sound, loop);
}

void StopLoopedSound() {
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->StopLoopedSound();
}

// Expects the pictures to be named by consecutive numbers from 0: a folder of three is read as
// "0", "1" and "2". The position in the result is therefore the picture's number, which is what
// the search stores as its choice.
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

// Gives null for an unassigned slot; the strip then passes that null on to the next slot as its
// picture.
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
        .Field("chosenGlow", &MatchMaking::chosenGlow)
        .Field("chosenMapLabel", &MatchMaking::chosenMapLabel)
        .Field("mapNames", &MatchMaking::mapNames)
        .Method("StartButtonClicked", &MatchMaking::StartButtonClicked);
}

// Enabling while a search is already due changes nothing more, since the flag holds one request at
// most.
void MatchMaking::OnEnable() { searchDue_ = true; }

void MatchMaking::Start() {
    if (engine::Image* avatar = enemyAvatar.Get())
        enemyName.Reset(avatar->gameObject()->GetComponentInChildren<engine::Text>(true));
    RememberLayout();
}

void MatchMaking::Update() {
    if (!searchDue_) return;
    // Cleared before the search starts, so one opening begins one search and later frames return
    // early.
    searchDue_ = false;
    BeginSearch();
}

void MatchMaking::BeginSearch() {
    // The old sequences go first: one left running would keep advancing the shared counters and
    // repaint slots that RestoreLayout has just reset.
    StopAllSequences();
    RestoreLayout();
    enemySelectedName = randomName.GetRandomName();
    StartSequence(ChooseEnemy());
}

engine::RectTransform* MatchMaking::VsAreaRect() const {
    engine::GameObject* area = VsArea.Get();
    return area ? area->GetComponent<engine::RectTransform>() : nullptr;
}

// Parts that are not assigned keep the defaults of LaidOut, which are hidden and position zero.
// RestoreLayout skips the same parts, so those defaults are not applied to anything.
void MatchMaking::RememberLayout() {
    if (engine::Text* label = enemyName.Get()) laidOut_.nameShown = label->gameObject()->activeSelf();
    if (engine::GameObject* area = mapArea.Get()) laidOut_.mapAreaShown = area->activeSelf();
    if (engine::GameObject* button = StartBtn.Get()) laidOut_.startShown = button->activeSelf();
    if (engine::GameObject* glow = chosenGlow.Get()) laidOut_.glowShown = glow->activeSelf();
    if (engine::Text* label = chosenMapLabel.Get()) laidOut_.chosenNameShown = label->gameObject()->activeSelf();
    if (engine::RectTransform* area = VsAreaRect()) laidOut_.vsAreaPosition = area->anchoredPosition();
    // One entry is stored per slot, null included, so that entry i still belongs to maps[i] on
    // restore.
    laidOut_.mapPictures.clear();
    for (const auto& slot : maps) laidOut_.mapPictures.push_back(SpriteOf(slot));
}

void MatchMaking::RestoreLayout() {
    if (engine::Text* label = enemyName.Get()) label->gameObject()->SetActive(laidOut_.nameShown);
    if (engine::GameObject* area = mapArea.Get()) area->SetActive(laidOut_.mapAreaShown);
    if (engine::GameObject* button = StartBtn.Get()) button->SetActive(laidOut_.startShown);
    if (engine::GameObject* glow = chosenGlow.Get()) glow->SetActive(laidOut_.glowShown);
    if (engine::Text* label = chosenMapLabel.Get()) label->gameObject()->SetActive(laidOut_.chosenNameShown);
    // The reveal move is stopped before the position is written; a tween still running would carry
    // the area away from it again.
    if (engine::GameObject* area = VsArea.Get()) engine::Tween::Kill(area);
    if (engine::RectTransform* area = VsAreaRect()) area->anchoredPosition(laidOut_.vsAreaPosition);
    for (size_t i = 0; i < maps.size() && i < laidOut_.mapPictures.size(); ++i)
        SetSprite(maps[i], laidOut_.mapPictures[i]);
}

int MatchMaking::GetSpriteCount(const std::string& folderPath) { return engine::Resources::CountPictures(folderPath); }

void MatchMaking::StartButtonClicked() {
    LogEvent("R" + std::to_string(PlayerPrefsManager::TotalGames()) + "Scene_Selection_Start");
}

// Steps through the avatars in order, so only the random number of steps decides who is chosen.
// With 8 pictures and 20 steps the last one shown is 19 % 8 = 3.
engine::Task MatchMaking::ChooseEnemy() {
    AllAvatars = LoadFolder("Avatar/");
    duration = engine::Random::Range(20, 25);
    PlaySound(soundType::matchingSound, true);
    getSpCounnt = 0;
    getSpCounnt1 = 0;
    while (getSpCounnt1 < duration) {
        // Wrapping happens before a picture is shown, not after the increment, so the counter is
        // at least 1 when the loop ends and the index taken from it cannot be -1.
        if (getSpCounnt >= static_cast<int>(AllAvatars.size())) getSpCounnt = 0;
        if (getSpCounnt < static_cast<int>(AllAvatars.size())) SetSprite(enemyAvatar, AllAvatars[getSpCounnt]);
        ++getSpCounnt;
        ++getSpCounnt1;
        co_await engine::Wait(0.1f);
    }
    StopLoopedSound();
    // The counter has already moved past the picture on display, hence the step back. With an
    // empty folder it ends at 1, which gives index 0.
    enemySelectedCount = getSpCounnt - 1;
    co_await engine::Wait(0.3f);

    PlaySound(soundType::dressupApply, false);
    // Replaces the name drawn in BeginSearch, so the name kept in RoundState is the one the label
    // shows.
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
    // Lasts as long as the VsArea move that ChooseEnemy has just started, so the strip appears
    // once the area has arrived.
    co_await engine::Wait(0.5f);
    if (engine::GameObject* area = mapArea.Get()) area->SetActive(true);
    AllMapAreas = LoadFolder("Maps/");
    PlaySound(soundType::matchingSound, true);
    duration = engine::Random::Range(15, 25);
    getSpCounnt = 0;
    getSpCounnt1 = 0;
    // Fewer than three slots also work. For the opening fill below, the second modulo keeps the
    // index valid when slots outnumber pictures: with 2 pictures, slot 2 gives -1 % 2 = -1, then
    // (-1 + 2) % 2 = 1.
    const size_t slots = std::min(maps.size(), kStripSlots);
    // The strip opens full, as if it had been turning already: slot i shows the picture that
    // came i steps before the first, so no card is ever blank.
    if (const int count = static_cast<int>(AllMapAreas.size()); count > 0)
        for (size_t i = 0; i < slots; ++i)
            SetSprite(maps[i], AllMapAreas[((count - 1 - static_cast<int>(i)) % count + count) % count]);
    while (getSpCounnt1 < duration) {
        if (getSpCounnt >= static_cast<int>(AllMapAreas.size())) getSpCounnt = 0;
        // Copies from the last slot towards the first, so each slot takes its neighbour's old
        // picture. In the other order slot 0's picture would fill the whole strip.
        for (size_t i = slots; i-- > 1;) SetSprite(maps[i], SpriteOf(maps[i - 1]));
        if (slots > 0 && getSpCounnt < static_cast<int>(AllMapAreas.size()))
            SetSprite(maps[0], AllMapAreas[getSpCounnt]);
        ++getSpCounnt;
        ++getSpCounnt1;
        co_await engine::Wait(0.15f);
    }
    // This is the picture now in slot 0, the one the glow marks. With 6 pictures and 15 steps the
    // counter ends at 3, so map 2 is chosen.
    const int chosenMap = getSpCounnt - 1;
    StopLoopedSound();
    ShowChosenMap(chosenMap);
    PlaySound(soundType::dressupApply, false);
    co_await engine::Wait(1);

    // Stored only now, with the start button: a search hidden before it ends stores nothing.
    PlayerPrefsManager::MapAreaCount(chosenMap);
    if (engine::GameObject* button = StartBtn.Get()) button->SetActive(true);
    if (TutorialHandler* tutorial = TutorialHandler::Instance()) tutorial->showNextTutorial(0.2f);
    PlaySound(soundType::dressupApply, false);
}

// An index without an entry in mapNames leaves the label's text as it was, but the label is still
// shown.
void MatchMaking::ShowChosenMap(int index) {
    if (engine::GameObject* glow = chosenGlow.Get()) glow->SetActive(true);
    engine::Text* label = chosenMapLabel.Get();
    if (!label) return;
    if (index >= 0 && index < static_cast<int>(mapNames.size())) label->text(mapNames[index]);
    label->gameObject()->SetActive(true);
}
