/*
 * Compares the wanted mark with the last applied one each frame and touches the mark objects only
 * when it changes.
 */
#include "game/wardrobe/CategoryHighlight.h"

#include "engine/data/TypeBuilder.h"
#include "game/wardrobe/GameManager.h"

void CategoryHighlight::Describe(engine::TypeBuilder<CategoryHighlight>& t) {
    t.Field("marks", &CategoryHighlight::marks).Field("grid", &CategoryHighlight::grid);
}

void CategoryHighlight::Update() {
    const engine::GameObject* open = grid.Get();
    const int wanted = open && open->activeInHierarchy() ? GameManager::DressID : -1;
    if (wanted == marked_) return;
    // The stored value starts at -2, so the first frame with a closed grid (-1) still counts as a
    // change and hides the marks.
    marked_ = wanted;
    for (size_t i = 0; i < marks.size(); ++i)
        if (engine::GameObject* mark = marks[i].Get()) mark->SetActive(static_cast<int>(i) == wanted);
}
