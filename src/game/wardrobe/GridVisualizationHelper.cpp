/*
 * Numbers the active pool buttons and keeps them as a list, which the renaming step then walks, so
 * getData has to run before removeButton.
 */
#include "game/wardrobe/GridVisualizationHelper.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"

void GridVisualizationHelper::Describe(engine::TypeBuilder<GridVisualizationHelper>& t) {
    t.Method("getData", &GridVisualizationHelper::getData)
        .Method("removeButton", &GridVisualizationHelper::removeButton);
}

void GridVisualizationHelper::getData() {
    gridBtns.clear();
    int position = 0;
    for (GridBtnHandler* button : gameObject()->GetComponentsInChildren<GridBtnHandler>(false)) {
        button->ID = position++;
        gridBtns.emplace_back(button);
    }
}

void GridVisualizationHelper::removeButton() {
    for (size_t p = 0; p < gridBtns.size(); ++p) {
        GridBtnHandler* button = gridBtns[p].Get();
        // A skipped entry still uses up its number: if entry 1 is empty, the names run "Item 0",
        // "Item 2".
        if (button && button->gameObject()->childCount() > 0)
            button->gameObject()->GetChild(0)->name("Item " + std::to_string(p));
    }
}
