/*
 * Reacts to the wardrobe's item events by dressing or emptying one sprite layer. Every slot
 * receives the same events, and the slot whose ID equals GameManager::DressID acts on them.
 * Dressing looks the item up through the manager cached in Start, then updates the default part,
 * the effect, the click marks, the picture and the score.
 */
#include "game/wardrobe/DressUpItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "game/services/ParticleManager.h"
#include "game/wardrobe/GameManager.h"

void DressUpItem::Describe(engine::TypeBuilder<DressUpItem>& t) {
    t.Field("ID", &DressUpItem::ID)
        .Field("go", &DressUpItem::go)
        .Method("UpdateDressUpItem", &DressUpItem::UpdateDressUpItem)
        .Method("ResetItem", &DressUpItem::ResetItem);
}

void DressUpItem::OnEnable() {
    ListenWhileEnabled(GameManager::UpdateDressUpItem.Subscribe(this, &DressUpItem::UpdateDressUpItem));
    ListenWhileEnabled(GameManager::onResetItem.Subscribe(this, &DressUpItem::ResetItem));
}

void DressUpItem::Start() {
    sprite = GetComponent<engine::SpriteRenderer>();
    if (sprite) sprite->sprite(nullptr);
    gameManager = GameManager::Instance();
}

void DressUpItem::UpdateDressUpItem(int id) {
    if (ID != GameManager::DressID) return;
    if (id == 0) {
        TakeOff();
        return;
    }
    GameManager* manager = gameManager.Get();
    ItemInfoForUnlock* category = manager ? manager->Category(GameManager::DressID) : nullptr;
    // Button ids start at 1 and list positions at 0, so button 3 means itemsInfo[2] and the list
    // size itself is still a valid id. Until Start has cached the manager, the category is null
    // and this branch is taken.
    if (!category || id < 1 || id > static_cast<int>(category->itemsInfo.size())) {
        engine::Log::Warning("DressUpItem: category " + std::to_string(ID) + " has no item for button " +
                             std::to_string(id));
        return;
    }
    if (go) go->SetActive(false);
    ItemData& item = category->itemsInfo[id - 1];
    // Points straight into the category's list, so it is valid only while that list stays in
    // place.
    GameManager::currentItemData = &item;
    if (ParticleManager* particles = manager->particleManager.Get()) {
        const ItemInfoForUnlock* open = GameManager::currentItemInfo ? GameManager::currentItemInfo.get() : category;
        // The offset is measured on the character at its normal size; the make-up close-up
        // scales the character up, and the offset with it, so the effect stays on the face.
        const engine::Vector3 scale = transform().lossyScale();
        // An x offset of 0.5 on a character scaled to 2 becomes 1.0.
        const engine::Vector3 offset{open->offset.x * scale.x, open->offset.y * scale.y, open->offset.z * scale.z};
        particles->PlayParticle(open->name, transform().position() + offset, true);
    }
    // Clears the old marks before the new item is marked below; the other order would wipe the new
    // mark too.
    category->SetClickedItemsNull();
    if (category->returnPrefsValue(item) == 1) {
        if (sprite) sprite->sprite(item.itemSprite);
        item.isClicked = true;
        score = item.itemPoints;
    }
}

void DressUpItem::TakeOff() {
    if (sprite) sprite->sprite(nullptr);
    score = 0;
    // The argument is ignored; the call brings back the default part, and its category test holds
    // because UpdateDressUpItem has already checked it.
    ResetItem(0);
    GameManager* manager = gameManager.Get();
    if (ItemInfoForUnlock* open = manager ? manager->Category(GameManager::DressID) : nullptr)
        open->SetClickedItemsNull();
}

void DressUpItem::ResetItem(int) {
    if (ID == GameManager::DressID && go) go->SetActive(true);
}
