#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Removes its own scene object (with its children) a while after it starts; the landed copies
/// of the score reveal carry one.
class ItemDestroyer : public engine::Component {
public:
    /// Seconds from the start to the removal.
    float destroyDelay = 3;

    static void Describe(engine::TypeBuilder<ItemDestroyer>& t);

    void Start() override;

    /// Removes the scene object that carries this component, children included.
    void DestroyObject();
};
