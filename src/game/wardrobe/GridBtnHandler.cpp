/*
 * Turns a tap on one grid button into a wardrobe change and keeps the button's background in step
 * with it. Taps go out through GameManager's static calls, while the grid calls back in to clear
 * the selection or refresh the button after a fill. Both of those repaint from the image and
 * laid-out sprite captured in Awake, so Awake has to run before either has anything to restore.
 */
#include "game/wardrobe/GridBtnHandler.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "game/services/SoundsManager.h"
#include "game/wardrobe/GameManager.h"

void GridBtnHandler::Describe(engine::TypeBuilder<GridBtnHandler>& t) {
    t.Field("ID", &GridBtnHandler::ID)
        .Field("lockItem", &GridBtnHandler::lockItem)
        .Field("isToggled", &GridBtnHandler::isToggled)
        .Method("changeDressUpItem", &GridBtnHandler::changeDressUpItem)
        .Method("ResetSprite", &GridBtnHandler::ResetSprite)
        .Method("UpdateLockReferences", &GridBtnHandler::UpdateLockReferences);
}

// Taken when the button first becomes active rather than at its first frame: the grid shows
// pool buttons and refreshes their backgrounds in the same call, before they could start.
void GridBtnHandler::Awake() {
    img = GetComponent<engine::Image>();
    firstSp = img ? img->sprite() : nullptr;
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
        Listen(button->onClick.AddListener([this] { changeDressUpItem(); }));
    }
}

void GridBtnHandler::changeDressUpItem() {
    // The take-off button leaves before the toggle, so it neither becomes selected nor plays the
    // apply sound.
    if (ID == 0) {
        GameManager::ChangeDressUpItems(0);
        return;
    }
    const bool wasToggled = isToggled;
    isToggled = !isToggled;
    if (wasToggled) {
        if (img) img->sprite(firstSp);
        GameManager::onResetItems(ID);
        return;
    }
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->PlayTheSound(soundType::dressupApply, false);
    GameManager::ChangeDressUpItems(ID);
    // Painted after ChangeDressUpItems, because that call clears the selection marks of the listed
    // buttons, this one included, and would wipe a mark set earlier.
    if (GameManager* manager = GameManager::Instance(); manager && img) img->sprite(manager->chooseSprite);
}

void GridBtnHandler::ResetSprite() {
    isToggled = false;
    if (img) img->sprite(firstSp);
}

void GridBtnHandler::UpdateLockReferences() {
    if (img) img->sprite(firstSp);
    GameManager* manager = GameManager::Instance();
    const int category = GameManager::DressID;
    const ItemInfoForUnlock* open = manager ? manager->Category(category) : nullptr;
    // Ids are one-based here: with five items, ids 1 to 5 read list positions 0 to 4. Id 0 or 6 is
    // logged and keeps the laid-out background, its badge untouched.
    if (!open || ID < 1 || ID > static_cast<int>(open->itemsInfo.size())) {
        engine::Log::Warning("GridBtnHandler: button " + std::to_string(ID) + " has no item in category " +
                             std::to_string(category));
        return;
    }
    const ItemInfoForUnlock& info = *open;
    const ItemData& item = info.itemsInfo[ID - 1];
    if (item.isClicked && img) img->sprite(manager->chooseSprite);
    // The badge is only hidden here. The grid shows it again at each fill before calling this, so
    // a locked item keeps the badge.
    if (info.returnPrefsValue(item) == 1 && lockItem) lockItem->SetActive(false);
}
