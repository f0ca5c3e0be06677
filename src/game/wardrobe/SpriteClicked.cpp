/*
 * Lets a sprite be dragged with the pointer and sends it back to where it was picked up. A press
 * stores that position and the grab offset, each move places the sprite from them, and the release
 * starts a glide that runs over several frames. isControlEnable is off during the glide, so a
 * press halfway can't record a passing position as the new home.
 */
#include "game/wardrobe/SpriteClicked.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeBuilder.h"
#include "engine/platform/Input.h"

void SpriteClicked::Describe(engine::TypeBuilder<SpriteClicked>& t) {
    t.Method("MouseClicked", &SpriteClicked::MouseClicked)
        .Method("MouseMoved", &SpriteClicked::MouseMoved)
        .Method("MouseUp", &SpriteClicked::MouseUp);
}

void SpriteClicked::Awake() {
    cam.Reset(engine::Camera::main());
    isControlEnable = true;
}

engine::Vector3 SpriteClicked::PointerWorld() const {
    engine::Vector2 pointer = engine::Input::mousePosition();
    // Falls back to the current main camera when the one found in Awake is gone. With no camera at
    // all, the raw screen position is returned.
    engine::Camera* camera = cam.Get() ? cam.Get() : engine::Camera::main();
    if (!camera) return {pointer.x, pointer.y, 0};
    return camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
}

void SpriteClicked::MouseClicked() {
    if (!isControlEnable) return;
    engine::Vector3 p = PointerWorld();
    originalPosition = transform().position();
    // Keeps the grabbed point under the pointer: a sprite at x 5 pressed at x 2 gets offset 3, and
    // moving the pointer to 4 puts it at 7.
    offset = originalPosition - p;
}

void SpriteClicked::MouseMoved() {
    if (!isControlEnable) return;
    engine::Vector3 p = PointerWorld();
    transform().position({p.x + offset.x, p.y + offset.y, offset.z});
}

void SpriteClicked::MouseUp() {
    // Disabled before the glide starts: a sprite already home ends the glide at once and must
    // come out of it with control enabled again.
    isControlEnable = false;
    StartSequence(MoveToOriginalPosition());
}

engine::Task SpriteClicked::MoveToOriginalPosition() {
    float d = engine::Vector3::Distance(transform().position(), originalPosition);
    while (d > 0.01f) {
        // MoveTowards doesn't pass its target, so a long frame ends the glide at home instead of
        // swinging beyond it.
        transform().position(engine::Vector3::MoveTowards(transform().position(), originalPosition,
                                                          moveSpeed * engine::Time::deltaTime()));
        d = engine::Vector3::Distance(transform().position(), originalPosition);
        co_await engine::NextFrame();
    }
    // Removes the remainder of up to 0.01 that the loop accepts, so repeated drags don't shift the
    // home position.
    transform().position(originalPosition);
    isControlEnable = true;
}
