/*
 * Keeps the mark's active state in step with `isOn_` by calling ShowState after changes and on
 * enable.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Base<Selectable>()
        .Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic_)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Toggle::isOn(bool on) {
    // Returning early also stops a listener that sets the same state again from looping.
    if (on == isOn_) return;
    isOn_ = on;
    ShowState();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::graphic(GameObject* mark) {
    graphic_ = mark;
    ShowState();
}

void Toggle::OnPointerClick() {
    if (IsInteractable()) isOn(!isOn_);
}

void Toggle::OnEnable() { ShowState(); }

void Toggle::ShowState() {
    // The toggle's own object is left out, since deactivating it would switch off the toggle
    // itself.
    if (GameObject* mark = graphic_.Get(); mark && mark != gameObject()) mark->SetActive(isOn_);
}
}  // namespace engine
