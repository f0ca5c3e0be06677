#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// One avatar button of the avatar list: shows "Avatar/<id>", stays locked until the lifetime
/// trophy total reaches `RequiredTrophies`, and on a tap makes its avatar the player's.
class AvatarInfo : public engine::Component {
public:
    /// The avatar's number: the button's position among its siblings, set on every enable.
    int id = 0;
    /// Lifetime trophies needed to choose this avatar.
    int RequiredTrophies = 0;
    /// The lock overlay drawn over a locked avatar; the button's first child when left empty.
    engine::Ref<engine::GameObject> obj;

    static void Describe(engine::TypeBuilder<AvatarInfo>& t);

    /// Numbers and pictures the button, applies the lock and listens for value changes.
    void OnEnable() override;
    /// Makes UpdateAvatar the button's one code-added tap action.
    void Start() override;

    /// id = position among siblings; the button's image = "Avatar/<id>".
    void setIDAndImage();
    /// The tap: stores the avatar, redraws every display and enlarges this button to 1.1.
    void UpdateAvatar();
    /// Back to scale 1 (every value change clears the chosen mark).
    void UpdateAvatarAndAssign();
    /// Whether the lifetime trophy total read on the last enable was below the threshold.
    bool isLocked() const { return locked_; }

private:
    void ApplyLock();
    bool locked_ = false;
};
