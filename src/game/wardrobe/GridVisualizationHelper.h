#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/wardrobe/GridBtnHandler.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Set-up helper for content authors: numbers the grid's pool buttons and names their item
/// pictures. Nothing in a round calls it (tools/catalogue's gridpool command does the same to
/// a scene file).
class GridVisualizationHelper : public engine::Component {
public:
    std::vector<engine::Ref<GridBtnHandler>> gridBtns;

    static void Describe(engine::TypeBuilder<GridVisualizationHelper>& t);

    /// Lists every active pool button below this object in hierarchy order and sets its ID to
    /// its position (0, 1, 2, ...).
    void getData();
    /// Renames the first child of each listed button to "Item p" (p its position).
    void removeButton();
};
