/*
 * Checks how a CoinsUpdater display turns player and match values into text or pictures, and which
 * events make it redraw. Tests build displays by hand or load them from content, store a value,
 * trigger a refresh and read the widget back. An enabled display listens to the refresh events of
 * both MainMenu and GameManager; a disabled one misses them and keeps its old content until a
 * later event.
 */
#include "game/progression/CoinsUpdater.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/MainMenu.h"
#include "game/progression/MenuFixture.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/wardrobe/GameManager.h"

using engine::GameObject;
using engine::Runtime;

namespace {

class CoinsUpdaterTest : public MenuFixture {
protected:
    /// A text display whose label sits on an inactive child, as the layouts may have it.
    CoinsUpdater* TextDisplay(economyType kind) {
        GameObject* root = Runtime::ActiveScene()->CreateObject("Display");
        GameObject* label = Runtime::ActiveScene()->CreateObject("Label", root);
        label->AddComponent<engine::Text>();
        label->SetActive(false);
        auto* display = root->AddComponent<CoinsUpdater>();
        // Set after the component has been added, which works because enabling does not draw: the
        // kind is first needed at the next refresh.
        display->_economyType = kind;
        return display;
    }
    static std::string Shown(CoinsUpdater* display) {
        // The label is inactive, so the search has to include inactive children. The display must
        // have a text on or below it, as the result is used at once.
        return display->gameObject()->GetComponentInChildren<engine::Text>(true)->text();
    }
    /// A picture display with both a widget image and a sprite renderer.
    CoinsUpdater* PictureDisplay(economyType kind) {
        GameObject* root = Runtime::ActiveScene()->CreateObject("Picture");
        // With both holders on one object, a single refresh has to fill the two of them.
        root->AddComponent<engine::Image>();
        root->AddComponent<engine::SpriteRenderer>();
        auto* display = root->AddComponent<CoinsUpdater>();
        display->_economyType = kind;
        return display;
    }
};

TEST_F(CoinsUpdaterTest, EachTextKindShowsItsValueOnEitherRefreshEvent) {
    // Both functions take the same number, so each kind can be driven by 3 and 1234567, names
    // included: 3 gives "Mia3" for the player.
    struct Case {
        economyType kind;
        std::function<void(int)> store;
        std::function<std::string(int)> expect;
    };
    auto number = [](int v) { return std::to_string(v); };
    // Each row writes to the source its kind reads. The enemy name is a static MatchMaking field,
    // while the other rows go through PlayerPrefsManager.
    const std::vector<Case> cases = {
        {economyType::gems, [](int v) { PlayerPrefsManager::gemsCount(v); }, number},
        {economyType::tickets, [](int v) { PlayerPrefsManager::ticketsCount(v); }, number},
        {economyType::trophies, [](int v) { PlayerPrefsManager::trophiesCount(v); }, number},
        {economyType::totalWins, [](int v) { PlayerPrefsManager::TotalWins(v); }, number},
        {economyType::TotalGames, [](int v) { PlayerPrefsManager::TotalGames(v); }, number},
        {economyType::playerName, [](int v) { PlayerPrefsManager::playerName("Mia" + std::to_string(v)); },
         [](int v) { return "Mia" + std::to_string(v); }},
        {economyType::EnemyName, [](int v) { MatchMaking::enemySelectedName = "Ava" + std::to_string(v); },
         [](int v) { return "Ava" + std::to_string(v); }},
        // Without a main menu the trophy display writes its label only.
        {economyType::TrophiesSlider, [](int v) { PlayerPrefsManager::currentTrophies(v); },
         [](int v) { return std::to_string(v) + "/7"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        CoinsUpdater* display = TextDisplay(c.kind);
        c.store(3);
        MainMenu::onUpdateCoins.Raise();
        EXPECT_EQ(Shown(display), c.expect(3));
        // A second, different value proves that the GameManager event redraws too, since the old
        // text would still say 3. Its seven digits must appear without grouping or shortening.
        c.store(1234567);
        GameManager::onUpdateCoins.Raise();
        EXPECT_EQ(Shown(display), c.expect(1234567));
        Runtime::Destroy(display->gameObject());
    }
}

TEST_F(CoinsUpdaterTest, AnEmptyStoredNameShowsTheDefaultName) {
    CoinsUpdater* display = TextDisplay(economyType::playerName);
    PlayerPrefsManager::playerName("");
    MainMenu::onUpdateCoins.Raise();
    EXPECT_EQ(Shown(display), "Guest015820");
    // Read as raw stored text, to show that the default name was saved and not merely displayed.
    EXPECT_EQ(PlayerPrefsManager::GetString("playerName"), "Guest015820");
}

TEST_F(CoinsUpdaterTest, PictureKindsLoadTheirFolderAndNumberAndKeepThePictureWhenItIsMissing) {
    struct Case {
        economyType kind;
        std::string folder;
        std::function<void(int)> store;
    };
    // Skin, hair and hand all follow the one PlayerSkin value, each in its own folder. The enemy
    // avatar shares the player's folder but takes its number from MatchMaking.
    const std::vector<Case> cases = {
        {economyType::playerAvatar, "Avatar/", [](int v) { PlayerPrefsManager::playerAvatar(v); }},
        {economyType::PlayerSkin, "Skin/", [](int v) { PlayerPrefsManager::PlayerSkin(v); }},
        {economyType::PlayerHair, "Skin/Hair/", [](int v) { PlayerPrefsManager::PlayerSkin(v); }},
        {economyType::PlayerHand, "Skin/hand/", [](int v) { PlayerPrefsManager::PlayerSkin(v); }},
        {economyType::EnemyAvatar, "Avatar/", [](int v) { MatchMaking::enemySelectedCount = v; }},
        {economyType::GamePlayBG, "BG/", [](int v) { PlayerPrefsManager::MapAreaCount(v); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        WritePicture(c.folder + "2");
        CoinsUpdater* display = PictureDisplay(c.kind);
        c.store(2);
        // Called directly because this test is about loading; the text test covers the events.
        display->UpdateCoins();
        EXPECT_EQ(PictureOf(display->GetComponent<engine::Image>()), c.folder + "2");
        EXPECT_EQ(PictureOf(display->GetComponent<engine::SpriteRenderer>()), c.folder + "2");

        // Only picture 2 was written for this folder, so number 9 has no file. Both holders must
        // keep the sprite they had instead of going blank.
        c.store(9);
        display->UpdateCoins();
        EXPECT_EQ(PictureOf(display->GetComponent<engine::Image>()), c.folder + "2");
        EXPECT_EQ(PictureOf(display->GetComponent<engine::SpriteRenderer>()), c.folder + "2");
        Runtime::Destroy(display->gameObject());
    }
}

TEST_F(CoinsUpdaterTest, ADisplayRedrawsOnlyOnEventsItWasEnabledFor) {
    CoinsUpdater* display = TextDisplay(economyType::gems);
    PlayerPrefsManager::gemsCount(5);
    MainMenu::onUpdateCoins.Raise();
    // The later checks rely on this 5 being the old text, so the test stops here if the first draw
    // fails.
    ASSERT_EQ(Shown(display), "5");

    display->gameObject()->SetActive(false);
    PlayerPrefsManager::gemsCount(8);
    // Raised while the display is off, so it must be lost and not caught up on when the display is
    // enabled again.
    MainMenu::onUpdateCoins.Raise();
    display->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(display), "5");  // enabling does not redraw
    GameManager::onUpdateCoins.Raise();
    EXPECT_EQ(Shown(display), "8");

    display->gameObject()->SetActive(false);
    // This display was the only subscriber, so both counts must fall to zero once it is disabled.
    EXPECT_EQ(MainMenu::onUpdateCoins.SubscriberCount(), 0u);
    EXPECT_EQ(GameManager::onUpdateCoins.SubscriberCount(), 0u);
}

TEST_F(CoinsUpdaterTest, ContentNamesTheKindByNameOrNumber) {
    // The number 13 selects TotalGames, so renumbering the enum would change what content written
    // this way displays.
    ASSERT_TRUE(LoadScene("Displays", R"({"objects": [
      {"name": "ByName", "components": [{"type": "Text"}, {"type": "CoinsUpdater", "_economyType": "tickets"}]},
      {"name": "ByNumber", "components": [{"type": "Text"}, {"type": "CoinsUpdater", "_economyType": 13}]}
    ]})"));
    // The two values differ, so a display that picked the wrong kind would show the wrong number.
    PlayerPrefsManager::ticketsCount(4);
    PlayerPrefsManager::TotalGames(6);
    MainMenu::CallBackEvents();
    EXPECT_EQ(Runtime::Find("ByName")->GetComponent<engine::Text>()->text(), "4");
    EXPECT_EQ(Runtime::Find("ByNumber")->GetComponent<engine::Text>()->text(), "6");
}

}  // namespace
