#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/render/Sprite.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/wardrobe/GridBtnHandler.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The item grid on the item grid panel: when a category opens it shows one pool button per
/// item after the take-off button, gives them the category's button pictures and sizes the
/// scroll content; before every item change it clears the buttons' selection.
class ScrollViewContentAdjuster : public engine::Component {
public:
    /// The scroll content whose width is adjusted.
    engine::Ref<engine::RectTransform> contentRectTransform;
    /// The layout of the buttons; its object's children are the buttons whose widths are summed.
    engine::Ref<engine::HorizontalLayoutGroup> layoutGroup;
    /// Room kept after the last button, set in the scene (0: the strip ends at its last button).
    float minimumContentWidth = 0;
    /// The item buttons shown for the open category, without the take-off button.
    std::vector<engine::Ref<GridBtnHandler>> gridBtns;
    /// The item picture (first child's image) of each entry of gridBtns.
    std::vector<engine::Ref<engine::Image>> gridImages;
    /// The open category's button pictures, in list order.
    std::vector<engine::SpritePtr> currentItems;
    /// The open category's number of items.
    int getSpCounnt = 0;
    engine::Ref<engine::ScrollRect> scrollRect;

    static void Describe(engine::TypeBuilder<ScrollViewContentAdjuster>& t);

    void OnEnable() override;

    /// Opens category `Id`: panel re-shown at the start of the strip, entrance animation, fill.
    void ShowGrid(int Id);
    /// The fill: buttons and pictures at once, the content width at the end of the frame.
    engine::Task UpdateGridItems(int Id);
    /// Shows the take-off button and `count` item buttons; hides the previous category's.
    void getData(int count);
    /// Gives the listed buttons the open category's pictures, then refreshes their state.
    void setCurrentSpritesAndAssignToButtons();
    void SetLockReferences();
    /// Content width = the shown buttons laid out in a row (padding, widths and spacing) +
    /// minimumContentWidth, so scrolling stops at the last button.
    void AdjustContentSize();
    /// Clears the selection of every listed button.
    void ResetTheSprite();
};
