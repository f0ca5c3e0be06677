/*
 * Drives the skin buttons of a loaded menu scene by firing their click events, then reads the
 * outcome from the stored preferences, the badges, the highlights, the body picture and the
 * started sounds. Each skin carries two numbers: its place among the buttons, which is stored as
 * the chosen skin and names the body picture, and its id, which names its SkinLock key. The two
 * differ at places 1 and 2, so code that mixes them up fails here. A test stores any lock values
 * it needs first, then calls Visit, and only then looks objects up.
 */
#include "game/progression/SkinInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/progression/MainMenu.h"
#include "game/progression/MenuFixture.h"
#include "game/state/PlayerPrefsManager.h"

using engine::GameObject;
using engine::Runtime;

namespace {

/// The character selection below the main menu: four skin buttons whose lock numbers differ
/// from their places (ids 0, 2, 1, 3), each with its highlight first and its lock badge, and
/// the character's body display.
const char* const kSkinScene = R"({"objects": [
  {"name": "Menu", "components": [{"type": "Canvas"}, {"type": "MainMenu"}], "children": [
     {"name": "Body", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                     {"type": "CoinsUpdater", "_economyType": "PlayerSkin"}]},
     {"name": "Skins", "components": [{"type": "RectTransform"}], "children": [
        {"name": "S0", "components": [{"type": "RectTransform"}, {"type": "Button"},
                                      {"type": "SkinInfo", "id": 0, "adImg": "Menu/Skins/S0/Badge"}],
         "children": [{"name": "Glow"}, {"name": "Badge", "active": false}]},
        {"name": "S1", "components": [{"type": "RectTransform"}, {"type": "Button"},
                                      {"type": "SkinInfo", "id": 2, "adImg": "Menu/Skins/S1/Badge"}],
         "children": [{"name": "Glow"}, {"name": "Badge", "active": false}]},
        {"name": "S2", "components": [{"type": "RectTransform"}, {"type": "Button"},
                                      {"type": "SkinInfo", "id": 1, "adImg": "Menu/Skins/S2/Badge"}],
         "children": [{"name": "Glow"}, {"name": "Badge", "active": false}]},
        {"name": "S3", "components": [{"type": "RectTransform"}, {"type": "Button"},
                                      {"type": "SkinInfo", "id": 3, "adImg": "Menu/Skins/S3/Badge"}],
         "children": [{"name": "Glow"}, {"name": "Badge", "active": false}]}
     ]}
  ]}
]})";

class SkinInfoTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        WritePictures("Skin/", 4);
    }
    // Calling this twice in a test stands for returning to the menu: the scene is loaded again
    // while the stored preferences carry over. The frame after loading lets the components start
    // before anything is checked.
    void Visit() {
        ASSERT_TRUE(LoadScene("Skins", kSkinScene));
        Step();
    }
    // Looks the button up by path on each call instead of keeping a pointer, so after a second
    // Visit it finds the new scene's object.
    static GameObject* Skin(int place) { return Runtime::Find("Menu/Skins/S" + std::to_string(place)); }
    static void Tap(int place) { Skin(place)->GetComponent<engine::Button>()->onClick.Invoke(); }
    static bool BadgeShown(int place) { return Skin(place)->FindChild("Badge")->activeSelf(); }
    /// The places whose highlight is on.
    static std::vector<int> Glowing() {
        std::vector<int> out;
        for (int i = 0; i < 4; ++i)
            if (Skin(i)->FindChild("Glow")->activeSelf()) out.push_back(i);
        return out;
    }
    static std::string Body() { return PictureOf(Runtime::Find("Menu/Body")->GetComponent<engine::Image>()); }
};

TEST_F(SkinInfoTest, SkinsTwoAndThreeLockOnFirstSightAndCannotBeChosen) {
    Visit();
    // Nothing stored these keys beforehand, so the two 1s were written by the visit itself.
    EXPECT_EQ(PlayerPrefsManager::GetInt("SkinLock2"), 1);
    EXPECT_EQ(PlayerPrefsManager::GetInt("SkinLock3"), 1);
    EXPECT_EQ(PlayerPrefsManager::GetInt("SkinLock0"), 0);
    EXPECT_EQ(PlayerPrefsManager::GetInt("SkinLock1"), 0);
    // Listed by place: places 1 and 3 hold ids 2 and 3, the locked ones.
    EXPECT_EQ(std::vector<bool>({BadgeShown(0), BadgeShown(1), BadgeShown(2), BadgeShown(3)}),
              std::vector<bool>({false, true, false, true}));
    EXPECT_EQ(Glowing(), std::vector<int>{0});

    // The sounds exist before the taps, so an empty Started() means that a refused tap is silent,
    // not that nothing could play.
    MakeSounds();
    Tap(1);
    Tap(3);
    EXPECT_EQ(PlayerPrefsManager::PlayerSkin(), 0);
    EXPECT_EQ(Glowing(), std::vector<int>{0});
    EXPECT_TRUE(Started().empty());

    // They stay locked on the next visit; only a watched rewarded ad frees them.
    Visit();
    Tap(1);
    EXPECT_EQ(PlayerPrefsManager::PlayerSkin(), 0);
    EXPECT_EQ(PlayerPrefsManager::GetInt("SkinLock2"), 1);
}

TEST_F(SkinInfoTest, AFreeSkinIsChosenByItsPlaceWithOneTap) {
    Visit();
    MakeSounds();
    Tap(2);  // lock number 1, third place
    // The place is stored, not the lock number, which would have given 1 here.
    EXPECT_EQ(PlayerPrefsManager::PlayerSkin(), 2);
    EXPECT_EQ(Body(), "Skin/2");
    EXPECT_EQ(Glowing(), std::vector<int>{2});
    EXPECT_EQ(Started(), std::vector<std::string>{"Sounds/dressupApply"});

    // The next visit marks the stored skin from the start.
    Visit();
    EXPECT_EQ(Glowing(), std::vector<int>{2});
}

TEST_F(SkinInfoTest, OnlyTheLockValueOneHoldsASkinBack) {
    // Both values must be stored before the visit. The 7 has to survive it, since the first-sight
    // lock may not overwrite an existing value, and the 1 locks an id that is otherwise free. Id 2
    // sits at place 1 and id 1 at place 2, so Tap(1) succeeds and Tap(2) is refused, leaving 1
    // stored.
    PlayerPrefsManager::SetInt("SkinLock2", 7);
    PlayerPrefsManager::SetInt("SkinLock1", 1);
    Visit();
    EXPECT_EQ(PlayerPrefsManager::GetInt("SkinLock2"), 7);
    EXPECT_FALSE(BadgeShown(1));
    Tap(1);
    EXPECT_EQ(PlayerPrefsManager::PlayerSkin(), 1);
    Tap(2);
    EXPECT_EQ(PlayerPrefsManager::PlayerSkin(), 1);
}

}  // namespace
