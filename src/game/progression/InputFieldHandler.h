#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The player's name entry. The field opens on the stored name; ending the edit stores its
/// text trimmed of white space and cut to the field's limit, and an empty or blank text keeps
/// the stored name. Only characters the game's fonts can draw are taken while typing; the rest
/// are refused with a short notice under the field.
class InputFieldHandler : public engine::Component {
public:
    /// The input field on this object, taken when it starts.
    engine::Ref<engine::InputField> inputField;
    /// The line under the field that says a character was refused; may be empty.
    engine::Ref<engine::Text> refusedNotice;
    /// How long the refusal notice stays, in seconds.
    float noticeSeconds = 2.5f;

    /// What the notice says.
    static constexpr const char* kRefusedText = "That character can't be used";
    /// The longest name, in characters, when the field sets no limit of its own.
    static constexpr int kNameLimit = 14;

    static void Describe(engine::TypeBuilder<InputFieldHandler>& t);

    /// Shows the stored name as the field's text.
    void OnEnable() override;
    /// Attaches LockInput to the end of editing, changeTutorial to the field's selection, and
    /// the drawable-characters filter with its notice to the typing.
    void Start() override;

    /// Stores the edited name (or keeps the stored one), redraws the displays and moves the
    /// tutorial on (hints hidden, the next one after 0.2 s).
    void LockInput();
    /// Hides the field's placeholder.
    void changeTutorial();

    /// Whether a name may hold `c`: a font of the game draws it and it is no emoji.
    static bool IsNameCharacter(char32_t c);
    /// The name to store for `typed`: undrawable characters dropped, white space trimmed, cut
    /// to `limit` characters; "" when nothing is left.
    static std::string CleanName(const std::string& typed, int limit);

private:
    void ShowRefusal();
    engine::Task HideNoticeLater();

    engine::SequenceHandle noticeSequence_{};
};
