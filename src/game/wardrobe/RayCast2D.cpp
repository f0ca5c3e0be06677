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
    // Without a press, a hold or a release nothing below asks what lies under the pointer.
    if (!engine::Input::GetMouseButtonDown(0) && !engine::Input::GetMouseButton(0) &&
        !engine::Input::GetMouseButtonUp(0))
        return;
    engine::Vector2 pointer = engine::Input::mousePosition();
    engine::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(world.xy(), {0, 0});
    engine::Ref<engine::GameObject> under(hit ? hit.collider->gameObject() : nullptr);
    if (engine::Input::GetMouseButtonDown(0)) {
        held_ = under;
        pressSeen_ = true;
    }
    // A handler may destroy or move its object; each step looks the object up again. A press
    // seen here owns the pointer (a press beside every sprite drags none it then sweeps over).
    auto target = [&] { return pressSeen_ ? held_.Get() : under.Get(); };
    if (engine::Input::GetMouseButtonDown(0) && under)
        if (auto* h = FirstHandler<IMouseClicked>(under.Get())) h->MouseClicked();
    if (engine::Input::GetMouseButton(0))
        if (engine::GameObject* o = target())
            if (auto* h = FirstHandler<IMouseMoved>(o)) h->MouseMoved();
    if (engine::Input::GetMouseButtonUp(0)) {
        if (engine::GameObject* o = target())
            if (auto* h = FirstHandler<IMouseUp>(o)) h->MouseUp();
        held_ = nullptr;
        pressSeen_ = false;
    }
}
