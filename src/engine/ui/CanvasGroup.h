#pragma once

#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

/// Shared settings for the widgets below an object: `alpha` multiplies their opacity (and that
/// of groups further down), `interactable` false makes their buttons, toggles and fields
/// ignore the pointer, `blocksRaycasts` false lets the pointer pass through them.
class CanvasGroup final : public Component {
public:
    static void Describe(TypeBuilder<CanvasGroup>& type);

    float alpha() const { return alpha_; }
    void alpha(float a);
    bool interactable() const { return interactable_; }
    void interactable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void blocksRaycasts(bool on) { blocksRaycasts_ = on; }

    /// Whether every enabled group at or above `object` lets its widgets take input.
    static bool AllowsInteraction(const GameObject* object);
    /// Whether every enabled group at or above `object` lets the pointer hit its widgets.
    static bool AllowsRaycasts(const GameObject* object);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
