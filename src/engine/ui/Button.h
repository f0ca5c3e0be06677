#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

/// A widget that raises `onClick` when pressed and released on it while interactable.
class Button final : public Selectable {
public:
    static void Describe(TypeBuilder<Button>& type);

    WidgetEvent<> onClick;

    void OnPointerClick() override;
};

}  // namespace engine
