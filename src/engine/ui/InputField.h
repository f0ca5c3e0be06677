#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

/// A one-line text entry. A press on it gives it the keyboard focus (raising `onSelect` with
/// its text); typed text is appended up to `characterLimit` characters (0: no limit),
/// Backspace removes the last character, Enter ends the edit. Ending the edit (Enter, or a
/// press anywhere else) raises `onEndEdit` with the text. The text shows in `textComponent`;
/// the `placeholder` object shows while the text is empty. A `characterFilter`, when set, decides
/// which typed characters are taken; the others raise `onRefused` with what was refused.
class InputField final : public Selectable {
public:
    static void Describe(TypeBuilder<InputField>& type);

    WidgetEvent<std::string> onEndEdit;
    WidgetEvent<std::string> onSelect;
    WidgetEvent<std::string> onRefused;
    /// Whether a typed character (a code point) may be entered; empty takes every one.
    std::function<bool(char32_t)> characterFilter;

    const std::string& text() const { return text_; }
    void text(const std::string& value) { SetTextWithoutNotify(value); }
    void SetText(const std::string& value) { SetTextWithoutNotify(value); }
    /// Replaces the text (cut to the limit) without raising any event.
    void SetTextWithoutNotify(const std::string& value);
    int characterLimit() const { return characterLimit_; }
    void characterLimit(int limit);
    Text* textComponent() const { return textComponent_.Get(); }
    void textComponent(Text* label);
    GameObject* placeholder() const { return placeholder_.Get(); }
    void placeholder(GameObject* object);

    bool isFocused() const { return focused_; }
    /// Takes the keyboard focus (raising onSelect) when it does not have it.
    void ActivateInputField();
    /// Gives up the focus, raising onEndEdit, when it has it.
    void DeactivateInputField();

    /// This frame's typing (from the event system, while focused).
    void ProcessKeyboard();

    void OnPointerDown() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class EventSystem;
    void Show();
    void Append(const std::string& typed);
    void Backspace();

    std::string text_;
    int characterLimit_ = 0;
    Ref<Text> textComponent_;
    Ref<GameObject> placeholder_;
    bool focused_ = false;
};

}  // namespace engine
