#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <class T>
class TypeBuilder;

/// A widget the pointer operates: the base of Button, Toggle, Slider and InputField. The event
/// system sends it the press, release and click that land on it or on the graphics below it.
/// While pressed, its target graphic (by default the graphic on its own object) is tinted with
/// `pressedColor`.
class Selectable : public Component {
public:
    static void Describe(TypeBuilder<Selectable>& type);

    bool interactable() const { return interactable_; }
    void interactable(bool on);
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void targetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }
    Color pressedColor() const { return pressedColor_; }
    void pressedColor(Color c) { pressedColor_ = c; }

    /// Whether it takes the pointer now: active, enabled, `interactable`, and no canvas group
    /// above it turns interaction off.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    /// The nearest enabled Selectable at or above `object` (the one a press on it reaches).
    static Selectable* For(const GameObject* object);

    // Pointer events from the event system (only while interactable).
    virtual void OnPointerDown();
    virtual void OnPointerUp();
    virtual void OnPointerClick() {}

    void Awake() override;
    void OnDisable() override;

protected:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
    bool pressed_ = false;
};

}  // namespace engine
