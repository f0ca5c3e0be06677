#include "game/wardrobe/RayCast2D.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/wardrobe/MouseInterfaces.h"

void RayCast2D::Describe(engine::TypeBuilder<RayCast2D>& t) { t.Field("layerMask", &RayCast2D::layerMask); }

namespace {
// The first live component of `object` that implements the handler interface I.
template <class I>
I* FirstHandler(engine::GameObject* object) {
    for (engine::Component* c : object->GetComponents<engine::Component>())
        if (auto* handler = dynamic_cast<I*>(c)) return handler;
    return nullptr;
}
}  // namespace

void RayCast2D::Update() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Vector2 pointer = engine::Input::mousePosition();
    engine::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(world.xy(), {0, 0});
    if (!hit) return;
    engine::Ref<engine::GameObject> target(hit.collider->gameObject());
    // A handler may destroy or move its object; each step looks the object up again.
    if (engine::Input::GetMouseButtonDown(0) && target)
        if (auto* h = FirstHandler<IMouseClicked>(target.Get())) h->MouseClicked();
    if (engine::Input::GetMouseButton(0) && target)
        if (auto* h = FirstHandler<IMouseMoved>(target.Get())) h->MouseMoved();
    if (engine::Input::GetMouseButtonUp(0) && target)
        if (auto* h = FirstHandler<IMouseUp>(target.Get())) h->MouseUp();
}

ENGINE_REGISTER_TYPE(RayCast2D);
