#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

/// An on/off switch: a click flips `isOn`, which shows or hides its `graphic` object (the
/// check mark) and raises `onValueChanged` with the new state.
class Toggle final : public Selectable {
public:
    static void Describe(TypeBuilder<Toggle>& type);

    WidgetEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the state; raises onValueChanged when it changes.
    void isOn(bool on);
    void SetIsOn(bool on) { isOn(on); }
    /// Sets the state without raising onValueChanged.
    void SetIsOnWithoutNotify(bool on);
    GameObject* graphic() const { return graphic_.Get(); }
    void graphic(GameObject* mark);

    void OnPointerClick() override;
    void OnEnable() override;

private:
    void ShowState();

    bool isOn_ = true;
    Ref<GameObject> graphic_;
};

}  // namespace engine
