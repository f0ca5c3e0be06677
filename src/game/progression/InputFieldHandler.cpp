#include "game/progression/InputFieldHandler.h"

#include "engine/data/TypeBuilder.h"
#include "game/progression/MainMenu.h"
#include "game/services/TutorialHandler.h"
#include "game/state/PlayerPrefsManager.h"

void InputFieldHandler::Describe(engine::TypeBuilder<InputFieldHandler>& t) {
    t.Method("LockInput", &InputFieldHandler::LockInput).Method("changeTutorial", &InputFieldHandler::changeTutorial);
}

void InputFieldHandler::Start() {
    inputField.Reset(GetComponent<engine::InputField>());
    engine::InputField* field = inputField.Get();
    if (!field) return;
    engine::Ref<InputFieldHandler> self(this);
    field->onEndEdit.AddListener([self](const std::string&) {
        if (InputFieldHandler* live = self.Get()) live->LockInput();
    });
    field->onSelect.AddListener([self](const std::string&) {
        if (InputFieldHandler* live = self.Get()) live->changeTutorial();
    });
}

namespace {
// Wired calls may arrive before Start has taken the field.
engine::InputField* FieldOf(InputFieldHandler& handler) {
    if (!handler.inputField) handler.inputField.Reset(handler.GetComponent<engine::InputField>());
    return handler.inputField.Get();
}
}  // namespace

void InputFieldHandler::LockInput() {
    if (engine::InputField* field = FieldOf(*this)) PlayerPrefsManager::playerName(field->text());
    // The name displays redraw now, so an emptied name shows the default straight away.
    MainMenu::CallBackEvents();
    if (TutorialHandler* tutorial = TutorialHandler::Instance()) {
        tutorial->HideAllTutorials();
        tutorial->showNextTutorial(0.2f);
    }
}

void InputFieldHandler::changeTutorial() {
    engine::InputField* field = FieldOf(*this);
    if (!field) return;
    if (engine::GameObject* placeholder = field->placeholder()) placeholder->SetActive(false);
}

ENGINE_REGISTER_TYPE(InputFieldHandler);
