#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputField.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The player's name entry: whatever the field holds when editing ends becomes the stored
/// name, untrimmed (an empty one reads back as the default name).
class InputFieldHandler : public engine::Component {
public:
    /// The input field on this object, taken when it starts.
    engine::Ref<engine::InputField> inputField;

    static void Describe(engine::TypeBuilder<InputFieldHandler>& t);

    /// Attaches LockInput to the end of editing and changeTutorial to the field's selection.
    void Start() override;

    /// Stores the field's text as the player's name, redraws the displays and moves the
    /// tutorial on (hints hidden, the next one after 0.2 s).
    void LockInput();
    /// Hides the field's placeholder.
    void changeTutorial();
};
