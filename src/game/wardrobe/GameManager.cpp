/*
 * Drives the dress-up scene: it prepares the round, opens item categories and passes button
 * presses on as events. Opening a category sets the shared DressID and currentItemInfo, shuffles
 * the items and then announces the category; a later item press raises UpdateDressUpItem, which
 * the outfit slots match against DressID. Page switching shows one of two button groups according
 * to the parity of an invocation counter. Start must run BeginRound before it fills in the rival
 * and resets the categories, so that the round begins from cleared state.
 */
#include "game/wardrobe/GameManager.h"

#include "engine/anim/TweenAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/services/LogEvent.h"
#include "game/services/ParticleManager.h"
#include "game/services/PlayHaptic.h"
#include "game/services/RandomNameGenerator.h"
#include "game/services/SoundsManager.h"
#include "game/services/TutorialHandler.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/state/RoundState.h"

namespace {

// The dress page holds the first seven category buttons; the rest belong to the make-up page.
constexpr int kDressPageButtons = 7;
constexpr int kMainMenuBuildIndex = 1;

}  // namespace

void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
    t.Field("chooseSprite", &GameManager::chooseSprite)
        .Field("methodInvocationCount", &GameManager::methodInvocationCount)
        .Field("btnsGrid", &GameManager::btnsGrid)
        .Field("itemInfo", &GameManager::itemInfo)
        .Field("dressUpBtns", &GameManager::dressUpBtns)
        .Field("BGTitles", &GameManager::BGTitles)
        .Field("particleManager", &GameManager::particleManager)
        .Field("playerScore", &GameManager::playerScore)
        .Field("enemyScore", &GameManager::enemyScore)
        .Method("UnlockAllItems", &GameManager::UnlockAllItems)
        .Method("dressUpEventCalling", &GameManager::dressUpEventCalling)
        .Method("ToggleButtonStates", &GameManager::ToggleButtonStates)
        .Method("adjustTutorial", &GameManager::adjustTutorial)
        .Method("PreviewResult", &GameManager::PreviewResult)
        .Method("ExitGamePlay", &GameManager::ExitGamePlay)
        .Method("MainMenu", &GameManager::MainMenu)
        .StaticMethod("ChangeDressUpItems", &GameManager::ChangeDressUpItems)
        .StaticMethod("onResetItems", &GameManager::onResetItems)
        .StaticMethod("callBackEvents", &GameManager::callBackEvents)
        .StaticMethod("resetValues", &GameManager::resetValues);
}

void GameManager::OnEnable() { UnlockAllItems(); }

void GameManager::Start() {
    if (TutorialHandler* tutorial = TutorialHandler::Instance()) tutorial->showNextTutorial(1.2f);
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->GamePlaySoundPlay();
    RoundState::BeginRound();
    methodInvocationCount = 1;
    // A round entered without the matching panel (the gameplay scene loaded first) has no rival
    // yet: the name plates get a name drawn the way the matching draws its first one.
    std::string& rival = RoundState::Current().enemySelectedName;
    // The reference writes the drawn name into the round state, and BeginRound leaves that name
    // alone, so later rounds reuse it.
    if (rival.empty()) rival = RandomNameGenerator().GetRandomName();
    callBackEvents();
    for (const auto& category : itemInfo) {
        if (!category) continue;
        // Shuffle flags and click marks live in the category objects, so they are cleared here to
        // keep earlier choices out of the new round.
        category->isShuffeled = false;
        category->SetClickedItemsNull();
    }
    const int area = PlayerPrefsManager::MapAreaCount();
    // A negative or too large area, or an empty entry, activates no title and only logs a warning.
    if (area >= 0 && area < static_cast<int>(BGTitles.size()) && BGTitles[area]) {
        BGTitles[area]->SetActive(true);
    } else {
        engine::Log::Warning("GameManager: no location title for MapAreaCount " + std::to_string(area));
    }
}

void GameManager::UnlockAllItems() {
    // One transaction covers the writes for all categories. Each item's key joins the category
    // name and prefsID, such as "Hats12", and gets the value 1.
    PlayerPrefsManager::Batch([this] {
        for (const auto& category : itemInfo) {
            if (!category) continue;
            for (const ItemData& item : category->itemsInfo)
                PlayerPrefsManager::SetInt(PlayerPrefsManager::ItemUnlockKey(category->name, item.prefsID), 1);
        }
    });
}

// Returns null both for an index outside the list and for an empty entry, so callers need one
// check. The pointer is borrowed; itemInfo keeps the ownership.
ItemInfoForUnlock* GameManager::Category(int index) const {
    if (index < 0 || index >= static_cast<int>(itemInfo.size())) return nullptr;
    return itemInfo[index].get();
}

void GameManager::dressUpEventCalling(int id) {
    // Set before any event is raised, because listeners such as the outfit slots compare
    // themselves with DressID.
    DressID = id;
    PlayHaptic(HapticTypes::MediumImpact);
    // Drops the pointer to the last item before ShuffleAllItemData works on the category list.
    resetValues();
    WardrobeEvents::onCategoryTapped.Raise();
    if (!Category(DressID)) {
        // A button wired to a category the scene does not list would open an empty grid.
        engine::Log::Warning("GameManager: no wardrobe category " + std::to_string(DressID));
        currentItemInfo = nullptr;
        return;
    }
    currentItemInfo = itemInfo[DressID];
    // During the tutorial the flag is set before ShuffleAllItemData is called, so that call
    // already finds the category marked as shuffled.
    if (PlayerPrefsManager::tutorialPrefs() <= 0) currentItemInfo->isShuffeled = true;
    currentItemInfo->ShuffleAllItemData();
    // Raised after the shuffle, so listeners see the category in its final order.
    onDressUp.Raise(DressID);
    adjustTutorial();
}

void GameManager::ChangeDressUpItems(int id) {
    PlayHaptic(HapticTypes::MediumImpact);
    // RestSprites goes out before the item event, so its listeners have finished before a slot
    // puts on the new item. Id 0 travels the same way and empties the open slot.
    RestSprites.Raise();
    UpdateDressUpItem.Raise(id);
}

void GameManager::onResetItems(int id) { onResetItem.Raise(id); }

void GameManager::ToggleButtonStates() {
    // Start sets the counter to 1, the dress page. The first press makes it 2 and shows the
    // make-up page, the second makes it 3 and returns to the dress page.
    const int c = ++methodInvocationCount;
    if (btnsGrid) engine::TweenAnimation::Restart(btnsGrid.Get(), "BtnsCome");
    // The sound manager is created by the first scene and kept for the whole run; a round
    // started without it (a test, a bare scene) just stays silent.
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->PlayTheSound(soundType::click, false);
    WardrobeEvents::onPageSwitching.Raise();
    const bool dressPage = c % 2 != 0;
    for (size_t i = 0; i < dressUpBtns.size(); ++i) {
        if (engine::GameObject* button = dressUpBtns[i].Get())
            button->SetActive(dressPage == (static_cast<int>(i) < kDressPageButtons));
    }
    const std::string games = std::to_string(PlayerPrefsManager::TotalGames());
    // The event names the switch just made: after 12 games, going to make-up logs
    // "R12Makeup_click" and coming back logs "R12Makeup_click_Exit".
    LogEvent("R" + games + (dressPage ? "Makeup_click_Exit" : "Makeup_click"));
    resetValues();
    WardrobeEvents::onPageSwitched.Raise(c);
    adjustTutorial();
    // Counted after adjustTutorial, so the tutorial call above runs with the old value. From 0,
    // the first switch stores 1, which ends the tutorial branch in dressUpEventCalling.
    PlayerPrefsManager::tutorialPrefs(PlayerPrefsManager::tutorialPrefs() + 1);
}

void GameManager::adjustTutorial() {
    if (TutorialHandler* tutorial = TutorialHandler::Instance()) {
        tutorial->HideAllTutorials();
        tutorial->showNextTutorial(0.2f);
    }
}

// Forgets only the item; the open category stays selected.
void GameManager::resetValues() { currentItemData = nullptr; }

void GameManager::PreviewResult() { resetValues(); }

void GameManager::callBackEvents() { onUpdateCoins.Raise(); }

void GameManager::ExitGamePlay() {
    LogEvent("Back_button_Click");
    MainMenu();
}

void GameManager::MainMenu() { engine::SceneManager::LoadSceneAsync(kMainMenuBuildIndex); }

int GameManager::GetSpriteCount(const std::string& folderPath) { return engine::Resources::CountPictures(folderPath); }
