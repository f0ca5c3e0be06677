/*
 * A press tints the target graphic and a release sets its tint to white. `pressed_` links the two,
 * so switching interaction off or disabling the component in mid-press also ends the press.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::Describe(TypeBuilder<Selectable>& type) {
    type.Field("interactable", &Selectable::interactable_)
        .Field("targetGraphic", &Selectable::targetGraphic_)
        .Field("pressedColor", &Selectable::pressedColor_)
        .Method("SetInteractable", &Selectable::interactable);
}

void Selectable::interactable(bool on) {
    interactable_ = on;
    if (!on && pressed_) OnPointerUp();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && !gameObject()->isDestroyed() &&
           CanvasGroup::AllowsInteraction(gameObject());
}

Selectable* Selectable::For(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent()) {
        // A destroyed object ends the search, even if a usable Selectable sits higher up.
        if (o->isDestroyed()) return nullptr;
        // Disabled ones are passed over, but `interactable` is not checked: a non-interactable
        // button is still returned and hides those above it.
        for (Selectable* s : o->GetComponents<Selectable>())
            if (s->enabled()) return s;
    }
    return nullptr;
}

void Selectable::OnPointerDown() {
    pressed_ = true;
    if (Graphic* g = targetGraphic_.Get()) g->tint(pressedColor_);
}

void Selectable::OnPointerUp() {
    pressed_ = false;
    if (Graphic* g = targetGraphic_.Get()) g->tint(Color::White());
}

void Selectable::Awake() {
    // A graphic that is already assigned is kept.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    if (pressed_) OnPointerUp();
}
}  // namespace engine
