#pragma once

#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Once per frame finds the 2D collider under the pointer and calls the pointer handlers
/// (IMouseClicked, IMouseMoved, IMouseUp) of its object.
class RayCast2D : public engine::Component {
public:
    /// Authored with the scene; the query uses the default layers and ignores it.
    int layerMask = -1;

    static void Describe(engine::TypeBuilder<RayCast2D>& t);
    void Update() override;
};
