#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class GameManager;

/// One outfit slot of the player's character: a sprite layer that shows the item of its
/// category that is worn, remembers that item's points, and hides the category's default part
/// while something is worn. It acts only on events for the open category.
class DressUpItem : public engine::Component {
public:
    /// The category index this slot belongs to.
    int ID = 0;
    /// The layer that shows the worn picture; taken from this object when the slot starts.
    engine::Ref<engine::SpriteRenderer> sprite;
    /// The default part, visible while the slot is empty; may be absent.
    engine::Ref<engine::GameObject> go;
    /// Points of the worn item; 0 while empty.
    int score = 0;
    engine::Ref<GameManager> gameManager;

    static void Describe(engine::TypeBuilder<DressUpItem>& t);

    void OnEnable() override;
    void Start() override;

    /// Puts on the open category's item of button `id` (list position id - 1), or takes the
    /// item off for id 0. Does nothing unless this slot's category is the open one.
    void UpdateDressUpItem(int id);
    /// Shows the default part again when this slot's category is the open one.
    void ResetItem(int id);

private:
    void TakeOff();
};
