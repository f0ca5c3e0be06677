#include "game/progression/InputFieldHandler.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/progression/MenuFixture.h"
#include "game/state/PlayerPrefsManager.h"

using engine::GameObject;
using engine::Runtime;

namespace {

/// The name field with its placeholder, and two name displays elsewhere.
const char* const kNameScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
     {"name": "Field", "components": [
        {"type": "RectTransform"}, {"type": "InputField", "textComponent": "Canvas/Field/Text",
                                    "placeholder": "Canvas/Field/Placeholder", "characterLimit": 14},
        {"type": "InputFieldHandler", "refusedNotice": "Canvas/Notice"}],
      "children": [
        {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Placeholder", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Your name"}]}]},
     {"name": "Notice", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text"}]},
     {"name": "Header", "components": [{"type": "RectTransform"}, {"type": "Text"},
                                       {"type": "CoinsUpdater", "_economyType": "playerName"}]},
     {"name": "Profile", "components": [{"type": "RectTransform"}, {"type": "Text"},
                                        {"type": "CoinsUpdater", "_economyType": "playerName"}]}
  ]}
]})";

class NameEntryTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Open();
    }
    void Open() {
        ASSERT_TRUE(LoadScene("Name", kNameScene));
        Step();
        field = Runtime::Find("Canvas/Field")->GetComponent<engine::InputField>();
    }
    /// Types `text` into the focused field, one frame.
    static void Type(const std::string& text) {
        engine::Input::BeginFrame();
        engine::Input::FeedText(text);
        Step();
        engine::Input::BeginFrame();
    }
    static std::string Stored() { return PlayerPrefsManager::GetString("playerName"); }
    static bool NoticeShown() { return Runtime::FindIncludingInactive("Canvas/Notice")->activeSelf(); }
    /// Selects the field, replaces its text and ends the edit, as the player does.
    void Enter(const std::string& name) {
        field->ActivateInputField();
        field->SetTextWithoutNotify(name);
        field->DeactivateInputField();
    }
    static std::string Shown(const char* path) { return Runtime::Find(path)->GetComponent<engine::Text>()->text(); }
    static bool PlaceholderShown() { return Runtime::FindIncludingInactive("Canvas/Field/Placeholder")->activeSelf(); }

    engine::InputField* field = nullptr;
};

TEST_F(NameEntryTest, SelectingTheFieldHidesItsPlaceholder) {
    field->SetTextWithoutNotify("");
    EXPECT_TRUE(PlaceholderShown());
    field->ActivateInputField();
    EXPECT_FALSE(PlaceholderShown());
}

TEST_F(NameEntryTest, TheFieldOpensOnTheStoredNameAndAnUntouchedEditKeepsIt) {
    PlayerPrefsManager::playerName("Mia");
    Open();
    EXPECT_EQ(field->text(), "Mia");
    EXPECT_FALSE(PlaceholderShown());
    // Tapping the field and then elsewhere (a skin, the close button) ends the edit unchanged.
    field->ActivateInputField();
    field->DeactivateInputField();
    EXPECT_EQ(Stored(), "Mia");
    EXPECT_EQ(Shown("Canvas/Header"), "Mia");
}

TEST_F(NameEntryTest, TheEditedNameIsTrimmedCutAtTheLimitAndABlankOneKeepsTheStoredName) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {" Anna ", "Anna"},
        {"\u00A0\u3000Léa\u2003\t", "Léa"},               // no-break, ideographic and em spaces
        {"", "Léa"},                                       // empty: the stored name stays
        {" \u00A0\u202F ", "Léa"},                         // only white space: the same
        {"Zoë Ålésund-Ørsted", "Zoë Ålésund-Ør"},           // 14 characters, not 14 bytes
        {"Ann Mari Louise", "Ann Mari Louis"},
        {"Mari Lou      Ann", "Mari Lou"},                 // a cut never leaves trailing spaces
        {"Nia\U0001F600", "Nia"},                          // an emoji never reaches the store
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Enter(c.typed);
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(Shown("Canvas/Header"), c.stored);
        EXPECT_EQ(field->text(), c.stored);
    }
}

TEST_F(NameEntryTest, OnAFreshInstallABlankEditShowsTheDefaultName) {
    Enter("  ");
    EXPECT_EQ(Shown("Canvas/Header"), "Guest015820");
    EXPECT_EQ(Shown("Canvas/Profile"), "Guest015820");
    EXPECT_EQ(Stored(), "Guest015820");
}

TEST_F(NameEntryTest, TypingTakesWhatTheFontsDrawAndRefusesTheRestWithANotice) {
    field->ActivateInputField();
    field->SetTextWithoutNotify("");
    Type("Li 李");
    EXPECT_EQ(field->text(), "Li 李");
    EXPECT_FALSE(NoticeShown());
    Type("\U0001F600\U0001F1EB\U0001F1F7\u2764\uFE0F");  // a face, a flag, a red heart
    EXPECT_EQ(field->text(), "Li 李\u2764");           // the plain heart is in the font
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Shown("Canvas/Notice"), InputFieldHandler::kRefusedText);
    Type("\U000E0100");  // a code point no font of the game has
    EXPECT_EQ(field->text(), "Li 李\u2764");
    StepFor(3);
    EXPECT_FALSE(NoticeShown());
    field->DeactivateInputField();
    EXPECT_EQ(Stored(), "Li 李\u2764");
}

}  // namespace
