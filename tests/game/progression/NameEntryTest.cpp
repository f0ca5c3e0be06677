#include "game/progression/InputFieldHandler.h"

#include <gtest/gtest.h>

#include <string>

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
                                    "placeholder": "Canvas/Field/Placeholder"},
        {"type": "InputFieldHandler"}],
      "children": [
        {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
        {"name": "Placeholder", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Your name"}]}]},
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
        ASSERT_TRUE(LoadScene("Name", kNameScene));
        Step();
        field = Runtime::Find("Canvas/Field")->GetComponent<engine::InputField>();
    }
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
    EXPECT_TRUE(PlaceholderShown());
    field->ActivateInputField();
    EXPECT_FALSE(PlaceholderShown());
}

TEST_F(NameEntryTest, TheNameIsStoredAsTypedAndEveryDisplayRedraws) {
    Enter(" Anna ");
    EXPECT_EQ(PlayerPrefsManager::GetString("playerName"), " Anna ");
    EXPECT_EQ(Shown("Canvas/Header"), " Anna ");
    EXPECT_EQ(Shown("Canvas/Profile"), " Anna ");
}

TEST_F(NameEntryTest, AnEmptyNameLeadsToTheDefaultOnEveryDisplay) {
    Enter("Anna");
    Enter("");
    EXPECT_EQ(Shown("Canvas/Header"), "Guest015820");
    EXPECT_EQ(Shown("Canvas/Profile"), "Guest015820");
    EXPECT_EQ(PlayerPrefsManager::GetString("playerName"), "Guest015820");
}

}  // namespace
