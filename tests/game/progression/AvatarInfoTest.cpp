/*
 * Checks a list of avatar buttons against stored player data: how they are numbered, pictured and
 * locked, and what a tap changes. The scene's list starts inactive, so a test chooses when the
 * buttons start by calling Open, and can store values or add listeners before that. Results are
 * then read back from the stored preferences, the widgets and the recorded sounds.
 */
#include "game/progression/AvatarInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progression/MainMenu.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/progression/MenuFixture.h"

using engine::GameObject;
using engine::Runtime;

namespace {

/// An avatar list of four buttons (thresholds 0, 3, 0, 5), each with its lock overlay as the
/// first child, and the player's avatar display beside it.
const char* const kAvatarScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
     {"name": "Shown", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                      {"type": "CoinsUpdater", "_economyType": "playerAvatar"}]},
     {"name": "List", "active": false, "components": [{"type": "RectTransform"}], "children": [
        {"name": "A0", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
                                      {"type": "AvatarInfo", "RequiredTrophies": 0}],
         "children": [{"name": "Lock"}]},
        {"name": "A1", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
                                      {"type": "AvatarInfo", "RequiredTrophies": 3}],
         "children": [{"name": "Lock"}]},
        {"name": "A2", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
                                      {"type": "AvatarInfo", "RequiredTrophies": 0}],
         "children": [{"name": "Lock"}]},
        {"name": "A3", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
                                      {"type": "AvatarInfo", "RequiredTrophies": 5, "obj": "Canvas/List/A3/Lock"}],
         "children": [{"name": "Lock"}]}
     ]}
  ]}
]})";

class AvatarInfoTest : public MenuFixture {
protected:
    // The base SetUp comes first because it points the resource root and the scene factory at the
    // test's own content. MakeSounds comes after the load because it creates its objects in the
    // active scene.
    void SetUp() override {
        MenuFixture::SetUp();
        WritePictures("Avatar/", 4);
        ASSERT_TRUE(LoadScene("Avatars", kAvatarScene));
        MakeSounds();
    }

    /// Opens the list and lets the buttons start.
    void Open() {
        // A test that wants a reopening switches the list off first, since the locks are refreshed
        // when the list goes from inactive to active.
        List()->SetActive(true);
        Step();
    }
    static GameObject* List() { return Runtime::FindIncludingInactive("Canvas/List"); }
    static GameObject* Avatar(int i) { return List()->GetChild(static_cast<size_t>(i)); }
    // True only when the overlay is active and the button is not interactable; if either sign is
    // absent, the result is false.
    static bool Locked(int i) {
        return Avatar(i)->GetChild(0)->activeSelf() && !Avatar(i)->GetComponent<engine::Button>()->IsInteractable();
    }
    static float ScaleOf(int i) { return Avatar(i)->transform().localScale().x; }
    // Raises the click event directly instead of feeding pointer input, so position and hit
    // testing play no part.
    static void Tap(int i) { Avatar(i)->GetComponent<engine::Button>()->onClick.Invoke(); }
};

TEST_F(AvatarInfoTest, EachButtonIsNumberedAndPicturedByItsPlaceAmongItsSiblings) {
    Open();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The scene gives no id, so it has to come from the sibling position: A2 is the third
        // child and gets 2.
        EXPECT_EQ(Avatar(i)->GetComponent<AvatarInfo>()->id, i);
        EXPECT_EQ(PictureOf(Avatar(i)->GetComponent<engine::Image>()), "Avatar/" + std::to_string(i));
    }
}

TEST_F(AvatarInfoTest, LocksFollowTheLifetimeTrophiesReadWhenTheListOpens) {
    Open();
    EXPECT_FALSE(Locked(0));
    EXPECT_TRUE(Locked(1));
    EXPECT_FALSE(Locked(2));
    EXPECT_TRUE(Locked(3));

    // Earned while the list is open: nothing changes until it opens again.
    PlayerPrefsManager::trophiesCount(3);
    EXPECT_TRUE(Locked(1));
    List()->SetActive(false);
    Open();
    // Three trophies meet the threshold of 3 exactly, so the comparison is inclusive, while 5 is
    // still out of reach.
    EXPECT_FALSE(Locked(1));
    EXPECT_TRUE(Locked(3));

    // This sets the total to 5 instead of adding to the earlier 3, and so meets the last threshold
    // exactly.
    PlayerPrefsManager::trophiesCount(5);
    List()->SetActive(false);
    Open();
    EXPECT_FALSE(Locked(3));
}

TEST_F(AvatarInfoTest, ATapStoresTheAvatarRedrawsItsDisplaysAndMarksOnlyThatButton) {
    Open();
    Tap(2);
    EXPECT_EQ(PlayerPrefsManager::playerAvatar(), 2);
    // The test raises no refresh itself, so the tap has to do it for this display to change.
    EXPECT_EQ(PictureOf(Runtime::Find("Canvas/Shown")->GetComponent<engine::Image>()), "Avatar/2");
    EXPECT_EQ(Started(), std::vector<std::string>{"Sounds/click"});
    EXPECT_FLOAT_EQ(ScaleOf(2), 1.1f);
    EXPECT_FLOAT_EQ(ScaleOf(0), 1.0f);

    // Marking a new button has to undo the old mark: A2 goes back from 1.1 to 1.0 while A0 grows.
    Tap(0);
    EXPECT_EQ(PlayerPrefsManager::playerAvatar(), 0);
    EXPECT_FLOAT_EQ(ScaleOf(0), 1.1f);
    EXPECT_FLOAT_EQ(ScaleOf(2), 1.0f);

    // Any other value change clears the mark; reopening does not bring it back.
    MainMenu::CallBackEvents();
    EXPECT_FLOAT_EQ(ScaleOf(0), 1.0f);
    List()->SetActive(false);
    Open();
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(ScaleOf(i), 1.0f) << i;
}

TEST_F(AvatarInfoTest, CodeAddedTapActionsAreReplacedAndAClosedListStopsListening) {
    int extra = 0;
    // Registered before the list opens, so a count of 0 after the tap shows that starting the
    // button dropped the listener. The handle stays in a variable to the end, so its going out of
    // scope cannot explain the count.
    auto listening = Avatar(2)->GetComponent<engine::Button>()->onClick.AddListener([&extra] { ++extra; });
    Open();
    Tap(2);
    EXPECT_EQ(extra, 0);
    EXPECT_EQ(PlayerPrefsManager::playerAvatar(), 2);

    List()->SetActive(false);
    // With the list open this call would clear the mark. A scale still at 1.1 shows that the
    // closed button no longer hears the refresh.
    MainMenu::CallBackEvents();
    EXPECT_FLOAT_EQ(ScaleOf(2), 1.1f);
}

}  // namespace
