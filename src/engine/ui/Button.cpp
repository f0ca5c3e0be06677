/*
 * Registers `onClick` as a data field and checks interactability once more before invoking it.
 */
#include "engine/ui/Button.h"

#include "engine/data/TypeRegistry.h"

namespace engine {

void Button::Describe(TypeBuilder<Button>& type) { type.Base<Selectable>().Field("onClick", &Button::onClick); }

void Button::OnPointerClick() {
    if (IsInteractable()) onClick.Invoke();
}
}  // namespace engine
