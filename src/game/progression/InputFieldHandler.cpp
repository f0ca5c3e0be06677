/*
 * Ties an input field to the stored player name. Start hooks the field's events to the handlers
 * here, and OnEnable loads the stored name into the field. When an edit ends, LockInput passes the
 * text through CleanName, stores a non-empty result, writes the stored name back into the field,
 * then refreshes the value displays and moves the tutorial on. IsNameCharacter serves both as the
 * typing filter and inside CleanName, so typing and storing follow one rule.
 */
#include "game/progression/InputFieldHandler.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/FontCoverage.h"
#include "engine/ui/Utf8.h"
#include "game/progression/MainMenu.h"
#include "game/services/TutorialHandler.h"
#include "game/state/PlayerPrefsManager.h"

void InputFieldHandler::Describe(engine::TypeBuilder<InputFieldHandler>& t) {
    t.Field("refusedNotice", &InputFieldHandler::refusedNotice)
        .Field("noticeSeconds", &InputFieldHandler::noticeSeconds)
        .Method("LockInput", &InputFieldHandler::LockInput)
        .Method("changeTutorial", &InputFieldHandler::changeTutorial);
}

namespace {
// Wired calls may arrive before Start has taken the field.
engine::InputField* FieldOf(InputFieldHandler& handler) {
    if (!handler.inputField) handler.inputField.Reset(handler.GetComponent<engine::InputField>());
    return handler.inputField.Get();
}

void ShowNotice(engine::Text* notice, const std::string& text) {
    if (!notice) return;
    notice->SetText(text);
    // An empty text hides the line, so the same helper both shows and clears the notice.
    notice->gameObject()->SetActive(!text.empty());
}
}  // namespace

void InputFieldHandler::OnEnable() {
    if (engine::InputField* field = FieldOf(*this)) field->SetTextWithoutNotify(PlayerPrefsManager::playerName());
    ShowNotice(refusedNotice.Get(), "");
}

void InputFieldHandler::Start() {
    engine::InputField* field = FieldOf(*this);
    if (!field) return;
    field->characterFilter = &InputFieldHandler::IsNameCharacter;
    Listen(field->onEndEdit.AddListener([this](const std::string&) { LockInput(); }));
    Listen(field->onSelect.AddListener([this](const std::string&) { changeTutorial(); }));
    Listen(field->onRefused.AddListener([this](const std::string&) { ShowRefusal(); }));
}

bool InputFieldHandler::IsNameCharacter(char32_t c) {
    return !engine::FontCoverage::IsEmoji(c) && engine::FontCoverage::CanDraw(c);
}

std::string InputFieldHandler::CleanName(const std::string& typed, int limit) {
    std::u32string name;
    for (char32_t c : engine::utf8::Decode(typed))
        if (IsNameCharacter(c)) name.push_back(c);
    // Trimming comes before the length check so that leading spaces don't use up the limit. The
    // cut can expose a new trailing space, hence the second trim: "Anna Bell" with limit 5 becomes
    // "Anna ", then "Anna".
    name = engine::utf8::Trim(name);
    if (limit > 0 && name.size() > static_cast<size_t>(limit)) name = engine::utf8::Trim(name.substr(0, limit));
    return engine::utf8::Encode(name);
}

void InputFieldHandler::LockInput() {
    if (engine::InputField* field = FieldOf(*this)) {
        const std::string stored = PlayerPrefsManager::playerName();
        // An untouched field keeps the name exactly as stored, whatever it holds.
        if (field->text() != stored) {
            // A field limit of 0 or less falls back to kNameLimit.
            const int limit = field->characterLimit() > 0 ? field->characterLimit() : kNameLimit;
            const std::string name = CleanName(field->text(), limit);
            if (!name.empty()) PlayerPrefsManager::playerName(name);
        }
        // Reading the name back makes the field show what is really stored, including when a blank
        // entry was turned down.
        field->SetTextWithoutNotify(PlayerPrefsManager::playerName());
    }
    ShowNotice(refusedNotice.Get(), "");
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

void InputFieldHandler::ShowRefusal() {
    if (!refusedNotice) return;
    ShowNotice(refusedNotice.Get(), kRefusedText);
    // A second refusal restarts the countdown; otherwise the earlier sequence would hide the new
    // notice too soon.
    StopSequence(noticeSequence_);
    noticeSequence_ = StartSequence(HideNoticeLater());
}

engine::Task InputFieldHandler::HideNoticeLater() {
    co_await engine::Wait(noticeSeconds);
    ShowNotice(refusedNotice.Get(), "");
}
