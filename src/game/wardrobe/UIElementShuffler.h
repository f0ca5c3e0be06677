#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/wardrobe/GridBtnHandler.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Preview helper for content authors: shows every button of the grid's pool at once.
class UIElementShuffler : public engine::Component {
public:
    std::vector<engine::Ref<GridBtnHandler>> gridBtns;

    static void Describe(engine::TypeBuilder<UIElementShuffler>& t);

    /// Lists every pool button below this object, inactive ones included, and shows each.
    void getNormalData();
};
