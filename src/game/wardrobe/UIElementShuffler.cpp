/*
 * Rebuilds the button list from the children below this object and activates each one.
 */
#include "game/wardrobe/UIElementShuffler.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"

void UIElementShuffler::Describe(engine::TypeBuilder<UIElementShuffler>& t) {
    t.Method("getNormalData", &UIElementShuffler::getNormalData);
}

void UIElementShuffler::getNormalData() {
    // Emptied first, so a repeated call does not list the same buttons twice.
    gridBtns.clear();
    for (GridBtnHandler* button : gameObject()->GetComponentsInChildren<GridBtnHandler>(true)) {
        gridBtns.emplace_back(button);
        button->gameObject()->SetActive(true);
    }
}
