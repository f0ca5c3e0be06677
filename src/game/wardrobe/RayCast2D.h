#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// Once per frame finds the 2D collider under the pointer and calls the pointer handlers
/// (IMouseClicked, IMouseMoved, IMouseUp) of its object. The object pressed keeps the pointer
/// until the release: it gets the moves and the release even where a fast drag has left its
/// collider behind the pointer for a frame.
class RayCast2D : public engine::Component {
public:
    /// Authored with the scene; the query uses the default layers and ignores it.
    int layerMask = -1;

    static void Describe(engine::TypeBuilder<RayCast2D>& t);
    void Update() override;

private:
    engine::Ref<engine::GameObject> held_;
    bool pressSeen_ = false;
};
