/*
 * Fills the item grid from a pool of buttons whenever a category opens. onDressUp leads to
 * ShowGrid, which restarts the panel and runs the fill: count the pictures, show that many
 * buttons, assign sprites, refresh the lock badges, then size the content at the end of the frame.
 * The steps share getSpCounnt and the parallel lists gridBtns, gridImages and currentItems, where
 * one index means one item, so their order matters. RestSprites separately clears the selection of
 * the listed buttons.
 */
#include "game/wardrobe/ScrollViewContentAdjuster.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "game/services/SoundsManager.h"
#include "game/wardrobe/GameManager.h"

void ScrollViewContentAdjuster::Describe(engine::TypeBuilder<ScrollViewContentAdjuster>& t) {
    t.Field("contentRectTransform", &ScrollViewContentAdjuster::contentRectTransform)
        .Field("layoutGroup", &ScrollViewContentAdjuster::layoutGroup)
        .Field("minimumContentWidth", &ScrollViewContentAdjuster::minimumContentWidth)
        .Field("scrollRect", &ScrollViewContentAdjuster::scrollRect)
        .Method("ShowGrid", &ScrollViewContentAdjuster::ShowGrid)
        .Method("getData", &ScrollViewContentAdjuster::getData)
        .Method("setCurrentSpritesAndAssignToButtons", &ScrollViewContentAdjuster::setCurrentSpritesAndAssignToButtons)
        .Method("SetLockReferences", &ScrollViewContentAdjuster::SetLockReferences)
        .Method("AdjustContentSize", &ScrollViewContentAdjuster::AdjustContentSize)
        .Method("ResetTheSprite", &ScrollViewContentAdjuster::ResetTheSprite);
}

void ScrollViewContentAdjuster::OnEnable() {
    ListenWhileEnabled(GameManager::RestSprites.Subscribe(this, &ScrollViewContentAdjuster::ResetTheSprite));
    ListenWhileEnabled(GameManager::onDressUp.Subscribe(this, &ScrollViewContentAdjuster::ShowGrid));
}

void ScrollViewContentAdjuster::ShowGrid(int Id) {
    gameObject()->SetActive(false);
    if (scrollRect) scrollRect->normalizedPosition({0, 0});
    // Active again before the animation and the fill start, since both run on this object. Going
    // through OnEnable also renews the two subscriptions.
    gameObject()->SetActive(true);
    if (auto* animator = GetComponent<engine::Animator>()) animator->Play("downGridEnable");
    StartSequence(UpdateGridItems(Id));
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->PlayTheSound(soundType::dressClick, false);
}

engine::Task ScrollViewContentAdjuster::UpdateGridItems(int Id) {
    // The number of buttons follows the pictures in the folder, "Btn/3/" for category 3, not the
    // item list. It is stored first because the later steps read it.
    getSpCounnt = GameManager::GetSpriteCount("Btn/" + std::to_string(Id) + "/");
    getData(getSpCounnt);
    setCurrentSpritesAndAssignToButtons();
    // The width waits for the end of the frame, so that the buttons just switched on can take part
    // in the layout before they are measured.
    co_await engine::EndOfFrame();
    AdjustContentSize();
}

void ScrollViewContentAdjuster::getData(int count) {
    // gridBtns still holds the previous category's buttons here, so they must be hidden before the
    // list is cleared.
    for (auto& button : gridBtns)
        if (button) button->gameObject()->SetActive(false);
    gridBtns.clear();
    gridImages.clear();

    // Inactive buttons are included, because the loop above has just hidden the ones that may be
    // needed again.
    const std::vector<GridBtnHandler*> pool = gameObject()->GetComponentsInChildren<GridBtnHandler>(true);
    if (count + 1 > static_cast<int>(pool.size()))
        engine::Log::Warning("ScrollViewContentAdjuster: the pool has " + std::to_string(pool.size()) +
                             " buttons, the category needs " + std::to_string(count + 1));
    // One button more than count, for take-off: a count of 5 shows pool positions 0 to 5. A
    // smaller pool shows what it has.
    for (int i = 0; i <= count && i < static_cast<int>(pool.size()); ++i) {
        gridBtns.emplace_back(pool[i]);
        pool[i]->gameObject()->SetActive(true);
    }
    // The take-off button stays shown but is not listed, so it is never hidden or reset here.
    if (!gridBtns.empty()) gridBtns.erase(gridBtns.begin());

    for (auto& button : gridBtns) {
        engine::GameObject* object = button->gameObject();
        engine::GameObject* picture = object->GetChild(0);
        // A missing picture still adds an empty entry, which keeps gridImages at the same index as
        // gridBtns.
        gridImages.emplace_back(picture ? picture->GetComponent<engine::Image>() : nullptr);
        button->lockItem = object->GetChild(1);
        // Every badge starts visible. UpdateLockReferences later hides it for unlocked items, so
        // this has to come before SetLockReferences.
        if (button->lockItem) button->lockItem->SetActive(true);
    }
}

void ScrollViewContentAdjuster::setCurrentSpritesAndAssignToButtons() {
    currentItems.clear();
    const ItemInfoForUnlock* category = GameManager::currentItemInfo.get();
    if (!category) {
        engine::Log::Warning("ScrollViewContentAdjuster: no category is open");
        // currentItems is already empty at this point, so a later SetLockReferences touches no
        // button.
        return;
    }
    // Keeps the loop inside the item list: with 8 pictures and 6 items, only positions 0 to 5 are
    // read.
    const int items = std::min(getSpCounnt, static_cast<int>(category->itemsInfo.size()));
    if (items < getSpCounnt)
        engine::Log::Warning("ScrollViewContentAdjuster: " + category->name +
                             " lists fewer items than its button pictures");
    for (int p = 0; p < items; ++p) currentItems.push_back(category->itemsInfo[p].ItemBtnSprite);
    for (size_t p = 0; p < currentItems.size() && p < gridImages.size(); ++p)
        if (gridImages[p]) gridImages[p]->sprite(currentItems[p]);
    SetLockReferences();
}

void ScrollViewContentAdjuster::SetLockReferences() {
    // Each button looks its item up through GameManager::DressID, while the pictures come from
    // currentItemInfo, so both must refer to the same category when this runs.
    for (size_t p = 0; p < currentItems.size() && p < gridBtns.size(); ++p)
        if (gridBtns[p]) gridBtns[p]->UpdateLockReferences();
}

void ScrollViewContentAdjuster::AdjustContentSize() {
    if (!layoutGroup || !contentRectTransform) return;
    const int shown = getSpCounnt + 1;
    // The strip as the layout places it: columns of `rows` buttons, each as wide as its widest.
    std::vector<float> columnWidths;
    int laidOut = 0;
    engine::GameObject* row = layoutGroup->gameObject();
    for (int i = 0; i < shown && i < static_cast<int>(row->childCount()); ++i) {
        engine::GameObject* child = row->GetChild(i);
        if (!child->activeSelf()) continue;
        // A button shown this frame may not have been laid out yet.
        if (auto* rect = child->GetComponent<engine::RectTransform>()) {
            rect->Recalculate();
            // laidOut counts only active children with a rect, so hidden buttons don't shift the
            // column of those after them.
            const size_t column = static_cast<size_t>(layoutGroup->ColumnOf(laidOut++));
            // Adding a single entry is enough as long as ColumnOf starts at 0 and rises by at most
            // one from button to button.
            if (column >= columnWidths.size()) columnWidths.push_back(0);
            columnWidths[column] = std::max(columnWidths[column], rect->rect().width);
        }
    }
    float buttonsWidth = 0;
    for (float w : columnWidths) buttonsWidth += w;
    const engine::RectOffset& padding = layoutGroup->padding();
    const size_t columns = columnWidths.size();
    const float gaps = columns > 1 ? layoutGroup->spacing() * static_cast<float>(columns - 1) : 0;
    // For example, padding of 10 on both sides, columns of 100, 120 and 100 and a spacing of 5
    // give 20 + 320 + 10 = 350, plus minimumContentWidth.
    const float width = static_cast<float>(padding.left + padding.right) + buttonsWidth + gaps + minimumContentWidth;
    contentRectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
}

void ScrollViewContentAdjuster::ResetTheSprite() {
    for (auto& button : gridBtns)
        if (button) button->ResetSprite();
}
