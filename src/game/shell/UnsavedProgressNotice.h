#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A banner over every scene while the preference store cannot save the player's progress (a
/// read-only data folder, a full disk); it goes away once a write succeeds again. Lives for the
/// whole run (a later duplicate removes itself).
class UnsavedProgressNotice : public engine::Component {
public:
    /// The one live notice; null until the first is created.
    static inline engine::Ref<UnsavedProgressNotice> Instance;

    /// The banner, shown while progress is not being saved.
    engine::Ref<engine::GameObject> banner;

    static void Describe(engine::TypeBuilder<UnsavedProgressNotice>& t);

    void Awake() override;
    /// Shows the banner exactly while the store has values it could not save.
    void Update() override;
};
