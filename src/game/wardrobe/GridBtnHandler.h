#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// One button of the item grid's pool. Id 0 is the take-off button; id k puts on the open
/// category's item at list position k - 1.
class GridBtnHandler final : public engine::Component {
public:
    /// The button id; numbered by the pool tool (or GridVisualizationHelper.getData).
    int ID = 0;
    /// The lock badge (second child); assigned by the grid at each fill.
    engine::Ref<engine::GameObject> lockItem;
    /// The button's own background image.
    engine::Ref<engine::Image> img;
    /// The background the button was laid out with; shown whenever it is not selected.
    engine::SpritePtr firstSp;
    bool isToggled = false;

    static void Describe(engine::TypeBuilder<GridBtnHandler>& t);

    void Awake() override;

    /// The tap: take off (id 0), or put the item on and mark this button selected.
    void changeDressUpItem();
    /// Clears the selection: not toggled, laid-out background.
    void ResetSprite();
    /// Refreshes the background (selection mark if the item is worn) and the lock badge.
    void UpdateLockReferences();
};
