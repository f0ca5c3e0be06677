#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/render/Camera.h"
#include "game/wardrobe/MouseInterfaces.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// A draggable sprite: press picks it up, holding drags it, release glides it back to where it
/// was picked up at `moveSpeed` world units per second; presses are ignored while it returns.
class SpriteClicked : public engine::Component, public IMouseClicked, public IMouseMoved, public IMouseUp {
public:
    engine::Ref<engine::Camera> cam;
    engine::Vector3 offset;
    engine::Vector3 originalPosition;
    float moveSpeed = 40;
    bool isControlEnable = true;

    static void Describe(engine::TypeBuilder<SpriteClicked>& t);

    void Awake() override;
    void MouseClicked() override;
    void MouseMoved() override;
    void MouseUp() override;

private:
    engine::Task MoveToOriginalPosition();
    engine::Vector3 PointerWorld() const;
};
