#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// One skin button of the character selection: chooses the character's body, hair and hands.
/// Skins 2 and 3 lock themselves the first time they are shown (SkinLock<id> = 1) and stay
/// locked. Its first child is the highlight the main menu moves to the chosen skin.
class SkinInfo : public engine::Component {
public:
    /// The skin's lock number, independent of its position.
    int id = 0;
    /// The lock badge over a locked skin.
    engine::Ref<engine::GameObject> adImg;

    static void Describe(engine::TypeBuilder<SkinInfo>& t);

    /// Builds the main menu's highlights, applies the first-sight lock and makes UpdateSkin the
    /// button's one code-added tap action.
    void Start() override;

    /// The tap: a free skin becomes the player's (stored by position), a locked one does nothing.
    void UpdateSkin();
    /// Whether this skin's lock value is 1.
    bool isLocked() const;
};
