/*
 * Edits a line of UTF-8 text from keyboard input and mirrors it into a label and a placeholder. A
 * press leads to ActivateInputField, which takes the focus; while focused_ is set, ProcessKeyboard
 * passes typing to Append and Backspace, and Enter goes to DeactivateInputField. Show pushes text_
 * to the label and toggles the placeholder, so code that changes text_ has to reach it afterwards.
 * Limits count code points, not bytes.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// In UTF-8 the bytes after a character's first one look like 10xxxxxx, so counting the other bytes
// counts characters.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

int CountCharacters(const std::string& s) {
    int n = 0;
    for (unsigned char byte : s) n += IsContinuation(byte) ? 0 : 1;
    return n;
}

/// The first `limit` characters (UTF-8 code points) of `s`.
std::string FirstCharacters(const std::string& s, int limit) {
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Cuts at the first byte of the character after the limit: for "éa" and a limit of 1, the
        // a starts at byte 2, so both bytes of é stay.
        if (!IsContinuation(static_cast<unsigned char>(s[i])) && n++ == limit) return s.substr(0, i);
    }
    return s;
}

}  // namespace

void InputField::Describe(TypeBuilder<InputField>& type) {
    type.Base<Selectable>()
        .Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::characterLimit_)
        .Field("textComponent", &InputField::textComponent_)
        .Field("placeholder", &InputField::placeholder_)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Field("onSelect", &InputField::onSelect)
        .Field("onRefused", &InputField::onRefused)
        .Method("SetText", &InputField::SetText)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = characterLimit_ > 0 ? FirstCharacters(value, characterLimit_) : value;
    Show();
}

void InputField::characterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Sets the text again so that one already longer than the new limit is cut.
    SetTextWithoutNotify(text_);
}

void InputField::textComponent(Text* label) {
    textComponent_ = label;
    Show();
}

void InputField::placeholder(GameObject* object) {
    placeholder_ = object;
    Show();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    EventSystem::SetFocus(this);
    focused_ = true;
    onSelect.Invoke(text_);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the release and the event, so that a repeated call made during either returns
    // at the guard.
    focused_ = false;
    EventSystem::ReleaseFocus(this);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown() {
    Selectable::OnPointerDown();
    ActivateInputField();
}

void InputField::Append(const std::string& typed) {
    int count = CountCharacters(text_);
    std::u32string refused;
    for (char32_t c : utf8::Decode(typed)) {
        // Editing keys arrive as keys, not as text; stray control characters are dropped.
        if (c < 0x20 || c == 0x7F) continue;
        // The filter runs before the limit check, so refused characters are reported even when the
        // field is full; characters over the limit are dropped without an event.
        if (characterFilter && !characterFilter(c)) {
            refused.push_back(c);
            continue;
        }
        if (characterLimit_ == 0 || count < characterLimit_) {
            text_ += utf8::Encode(std::u32string_view(&c, 1));
            ++count;
        }
    }
    if (!refused.empty()) onRefused.Invoke(utf8::Encode(refused));
}

void InputField::Backspace() {
    while (!text_.empty() && IsContinuation(static_cast<unsigned char>(text_.back()))) text_.pop_back();
    if (!text_.empty()) text_.pop_back();
}

void InputField::ProcessKeyboard() {
    if (!focused_) return;
    const std::string before = text_;
    if (!Input::inputString().empty()) Append(Input::inputString());
    if (Input::GetKeyDown(Key::Backspace)) Backspace();
    if (text_ != before) Show();
    // Enter comes last, so onEndEdit carries this frame's typing and the label has already been
    // updated.
    if (Input::GetKeyDown(Key::Enter)) DeactivateInputField();
}

void InputField::OnEnable() { Show(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A field hidden while being edited gives up the focus quietly: its listeners may belong
    // to objects that are going away with it.
    if (focused_) {
        focused_ = false;
        EventSystem::ReleaseFocus(this);
    }
}

void InputField::Show() {
    if (Text* label = textComponent_.Get()) label->SetText(text_);
    GameObject* shown = placeholder_.Get();
    // A placeholder that is the field's own object is left alone, since hiding it would switch off
    // the field itself.
    if (shown && shown != gameObject()) shown->SetActive(text_.empty());
}
}  // namespace engine
