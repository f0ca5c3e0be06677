/*
 * Steps an index through the numbered pictures of one folder and loads the matching sprite after
 * each step, with the folder's picture count deciding where the index wraps.
 */
#include "game/wardrobe/AssetViewHelper.h"

#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "game/wardrobe/GameManager.h"

void AssetViewHelper::Describe(engine::TypeBuilder<AssetViewHelper>& t) {
    t.Field("sprite", &AssetViewHelper::sprite)
        .Field("address", &AssetViewHelper::address)
        .Field("folderName", &AssetViewHelper::folderName)
        .Field("currentIndex", &AssetViewHelper::currentIndex)
        .Method("ShowNextElement", &AssetViewHelper::ShowNextElement)
        .Method("ShowPreviousElement", &AssetViewHelper::ShowPreviousElement);
}

// The count always comes from the worn-picture folder, whatever prefix is displayed.
int AssetViewHelper::PictureCount() const {
    return GameManager::GetSpriteCount("DressUP/" + std::to_string(folderName) + "/");
}

void AssetViewHelper::Display() {
    if (!sprite) return;
    // Address "DressUP", folder 3 and index 4 load "DressUP/3/4".
    sprite->sprite(
        engine::Sprite::Load(address + "/" + std::to_string(folderName) + "/" + std::to_string(currentIndex)));
}

void AssetViewHelper::ShowNextElement() {
    const int count = PictureCount();
    // With 5 pictures, index 3 goes to 4, and index 4 wraps to 0 because 4 + 1 equals the count.
    currentIndex = currentIndex + 1 == count ? 0 : currentIndex + 1;
    Display();
}

void AssetViewHelper::ShowPreviousElement() {
    const int count = PictureCount();
    // Index 0 is first set to the count, one past the last picture, so the shared decrement lands
    // on the last: with 5 pictures, 0 becomes 5 and then 4.
    if (currentIndex <= 0) currentIndex = count;
    --currentIndex;
    Display();
}
