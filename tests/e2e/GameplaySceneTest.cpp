// The real gameplay scene with the real wardrobe, driven through pointer taps in-process.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "e2e/GameplaySceneFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battle/MatchMaking.h"
#include "game/battle/ScoreHandler.h"
#include "game/services/RandomNameGenerator.h"
#include "game/battle/UIHandler.h"
#include "game/services/ParticleManager.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/wardrobe/DressUpItem.h"
#include "game/wardrobe/GameManager.h"
#include "game/wardrobe/GridBtnHandler.h"
#include "game/state/RoundState.h"

namespace {

using engine::GameObject;
using engine::Runtime;

// These tests load the real gameplay scene, tap objects by their hierarchy path and then read the
// resulting sprites, prefs, analytics events and panel texts directly from the components. Tap and
// Wait advance the game frame by frame, so an effect that takes time has to be waited for before
// it is checked. Prefs, the matched rival's name and the recorded events live outside the scene; a
// test that needs certain values sets them before the tap or scene load that reads them. The two
// path prefixes are completed with a category or button number.
const std::string kBar = "Canvas/GameplayUI/CategoryBar/Viewport/Content/Cat";
const std::string kPool = "Canvas/GameplayUI/DownGrid/Viewport/Content/Btn";

class GameplaySceneTest : public GameplaySceneFixture {
protected:
    void SetUp() override {
        GameplaySceneFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the failure has to
        // be checked here before going on.
        if (HasFatalFailure()) return;
        // Events recorded while the scene started are dropped, so Events() holds just what the
        // test itself causes.
        sdk::AnalyticsRecorder::Clear();
    }

    // Inactive objects are found too, because several tests check that a panel or button is
    // hidden, which a search of active objects could not tell from a missing one.
    static GameObject* Find(const std::string& path) { return Runtime::FindIncludingInactive(path); }

    /// Presses and releases on the centre of the object, one pointer edge a frame.
    static void Tap(const std::string& path) {
        GameObject* target = Find(path);
        ASSERT_NE(nullptr, target) << path;
        auto rect = engine::ScreenRectOf(target);
        ASSERT_TRUE(rect) << path;
        for (bool down : {true, false}) {
            engine::Input::BeginFrame();
            engine::Input::FeedPointerButton(rect->center(), down);
            Step();
        }
    }
    // Sixty steps count as one second and a fraction of a step is cut off: Wait(0.5f) runs 30
    // steps.
    static void Wait(float seconds) { Step(static_cast<int>(seconds * 60)); }

    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& r : sdk::AnalyticsRecorder::Records("primary"))
            if (r.kind == "design") names.push_back(r.name);
        return names;
    }
};

TEST_F(GameplaySceneTest, TheSceneIsWiredToEveryCategoryTitleAndEffect) {
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(nullptr, manager);
    ASSERT_EQ(11u, manager->itemInfo.size());
    ParticleManager* particles = manager->particleManager.Get();
    ASSERT_NE(nullptr, particles);
    std::set<int> slots;
    // Collecting the IDs in a set lets the loop below ask whether each category from 0 to 10 has a
    // slot on the player, in whatever order the slots come.
    for (DressUpItem* slot : Find("Player")->GetComponentsInChildren<DressUpItem>(true)) slots.insert(slot->ID);
    size_t largest = 0;
    for (int c = 0; c < 11; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(c, manager->itemInfo[c]->ItemID);
        EXPECT_TRUE(particles->particles.count(manager->itemInfo[c]->name)) << manager->itemInfo[c]->name;
        EXPECT_TRUE(slots.count(c));
        largest = std::max(largest, manager->itemInfo[c]->itemsInfo.size());
    }
    EXPECT_EQ(11u, manager->dressUpBtns.size());
    EXPECT_EQ(6u, manager->BGTitles.size());
    EXPECT_TRUE(manager->BGTitles[0]->activeSelf());

    // The pool: take-off first, then more item buttons than the largest category has items,
    // numbered in hierarchy order.
    auto pool = Find("Canvas/GameplayUI/DownGrid")->GetComponentsInChildren<GridBtnHandler>(true);
    // Button 0 takes the item off and button n holds item n - 1, so a category of 20 items needs
    // 21 buttons; the check then asks for at least 22.
    EXPECT_GT(pool.size(), largest + 1);
    for (size_t k = 0; k < pool.size(); ++k) EXPECT_EQ(static_cast<int>(k), pool[k]->ID);

    UIHandler* ui = UIHandler::Instance();
    ASSERT_NE(nullptr, ui);
    for (GameObject* o : {ui->makeUpBtn.Get(), ui->dressUpBtn.Get(), ui->downGrid.Get(), ui->scorePanels.Get(),
                          ui->winPanel.Get(), ui->LosePanel.Get()})
        EXPECT_NE(nullptr, o);
    ASSERT_NE(nullptr, ui->characterAnim.Get());
    for (const char* state : {"CharacterMove1", "CharacterMove2", "CharMoveFinal", "Win", "Lose"}) {
        EXPECT_TRUE(ui->characterAnim->HasState(state)) << state;
        // Each state is really played, since having the state does not show that its clip has a
        // length.
        ui->characterAnim->Play(state);
        EXPECT_GT(ui->characterAnim->GetCurrentClipLength(), 0) << state;
    }
    EXPECT_NE(nullptr, ui->gameplayUI.Get());
    EXPECT_NE(nullptr, ui->previewBtn.Get());
    EXPECT_NE(nullptr, ui->btnsScroll.Get());
    EXPECT_FALSE(Find("Opponent")->activeSelf());
}

TEST_F(GameplaySceneTest, TheOpponentsNamePlateShowsAListedNameWithoutAMatchAndTheMatchedNameAfterOne) {
    const auto plate = [] {
        return Find("Canvas/ScorePanels/Panels/EnemyPanel/NamePlate/Label")->GetComponent<engine::Text>()->text();
    };
    // A fresh generator supplies the list of allowed names. The fixture matched no rival, so the
    // name on the plate must come from that list.
    const std::vector<std::string> names = RandomNameGenerator().names;
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), MatchMaking::enemySelectedName))
        << MatchMaking::enemySelectedName;
    EXPECT_EQ(MatchMaking::enemySelectedName, plate());

    // The name is static and outlives the scene, so it is set first and the scene loaded again to
    // make the plate pick it up.
    MatchMaking::enemySelectedName = "Liam";
    ASSERT_TRUE(engine::SceneManager::LoadScene("GamePlayScene"));
    Step();
    EXPECT_EQ("Liam", plate());
}

TEST_F(GameplaySceneTest, TappingACategoryAndAnItemDressesTheCharacter) {
    Tap(kBar + "0");
    Wait(0.5f);
    GameObject* grid = Find("Canvas/GameplayUI/DownGrid");
    EXPECT_TRUE(grid->activeSelf());
    const auto& tops = *GameManager::Instance()->itemInfo[0];
    int shown = 0;
    // activeSelf() adds 1 for each button that is switched on, and inactive ones are included in
    // the search so that the whole pool is looked at.
    for (GridBtnHandler* b : grid->GetComponentsInChildren<GridBtnHandler>(true)) shown += b->gameObject()->activeSelf();
    EXPECT_EQ(static_cast<int>(tops.itemsInfo.size()) + 1, shown);

    // Because button 0 is the take-off button, button 3 stands for itemsInfo[2].
    Tap(kPool + "3");
    Wait(1);
    // A first round runs the tutorial, so the tops keep their laid-out order.
    EXPECT_EQ(tops.itemsInfo[2].itemSprite, Find("Player/Tops")->GetComponent<engine::SpriteRenderer>()->sprite());
    EXPECT_EQ(tops.itemsInfo[2].itemPoints, Find("Player/Tops")->GetComponent<DressUpItem>()->score);
    EXPECT_EQ(GameManager::Instance()->chooseSprite, Find(kPool + "3")->GetComponent<engine::Image>()->sprite());

    // Taking the top off must leave the slot with no sprite at all.
    Tap(kPool + "0");
    EXPECT_EQ(nullptr, Find("Player/Tops")->GetComponent<engine::SpriteRenderer>()->sprite());
}

TEST_F(GameplaySceneTest, TheMakeupPageZoomsInAndDressesTheFace) {
    // The number of games played appears in the event names, so 3 here gives the R3 prefix
    // expected below.
    PlayerPrefsManager::TotalGames(3);
    // The scale is noted before the zoom, so the return to the dressing pose can be compared with
    // the real starting value.
    const float dressScale = Find("Player")->transform().localScale().x;
    Tap("Canvas/GameplayUI/MakeUpButton");
    EXPECT_EQ((std::vector<std::string>{"R3Makeup_click"}), Events());
    EXPECT_EQ("CharacterMove1", UIHandler::Instance()->characterAnim->CurrentStateName());
    Wait(0.7f);
    EXPECT_GT(Find("Player")->transform().localScale().x, 1.5f);
    // Categories 7 to 10 belong to the make-up page and 0 to 6 to the dress page, so exactly the
    // last four bar buttons may be active.
    for (int i = 0; i < 11; ++i) EXPECT_EQ(i >= 7, Find(kBar + std::to_string(i))->activeSelf()) << i;
    EXPECT_TRUE(Find("Canvas/GameplayUI/DressUpButton")->activeSelf());

    Tap(kBar + "7");
    Wait(0.5f);
    Tap(kPool + "1");
    const auto& lips = *GameManager::Instance()->itemInfo[7];
    EXPECT_EQ(lips.itemsInfo[0].itemSprite, Find("Player/Lips")->GetComponent<engine::SpriteRenderer>()->sprite());

    Tap("Canvas/GameplayUI/DressUpButton");
    Wait(0.7f);
    EXPECT_FLOAT_EQ(dressScale, Find("Player")->transform().localScale().x) << "back in the dressing pose";
    EXPECT_FALSE(Find("Canvas/GameplayUI/DownGrid")->activeSelf());
    // Both toggles have been tapped by now. A single tap on the make-up button leaves this value
    // at 1, as the hint test shows.
    EXPECT_EQ(2, PlayerPrefsManager::tutorialPrefs());
}

TEST_F(GameplaySceneTest, EveryDressStripScrolledToItsEndStopsAtItsLastButton) {
    auto* strip = Find("Canvas/GameplayUI/DownGrid")->GetComponent<engine::ScrollRect>();
    for (int c = 0; c < 7; ++c) {
        SCOPED_TRACE(GameManager::Instance()->itemInfo[c]->name);
        Tap(kBar + std::to_string(c));
        Wait(0.5f);
        // A horizontal position of 1 is the right end of the strip.
        strip->normalizedPosition({1, 0});
        Step();
        // With the take-off button at index 0, the item count is also the index of the last button
        // in use: 12 items end at Btn12. The unused pool buttons behind it must not lengthen the
        // strip.
        const int last = static_cast<int>(GameManager::Instance()->itemInfo[c]->itemsInfo.size());
        const auto button = engine::ScreenRectOf(Find(kPool + std::to_string(last)));
        const auto viewport = engine::ScreenRectOf(Find("Canvas/GameplayUI/DownGrid/Viewport"));
        ASSERT_TRUE(button && viewport);
        EXPECT_NEAR(viewport->xMax(), button->xMax(), 1) << "the end of the strip is its last button";
    }
}

TEST_F(GameplaySceneTest, TheHintScheduledByTheToggleThatEndsTheTutorialNeverShows) {
    GameObject* hints = Find("Canvas/GameplayUI/Hints");
    const auto shownHints = [hints] {
        int shown = 0;
        for (const auto& hint : hints->children()) shown += hint->activeSelf();
        return shown;
    };
    Wait(1);
    ASSERT_EQ(1, shownHints()) << "the first hint of a first round";
    Tap("Canvas/GameplayUI/MakeUpButton");
    EXPECT_EQ(1, PlayerPrefsManager::tutorialPrefs());
    // This is as long as the first hint was given to appear, so a hint still pending from the
    // toggle would have had the same time to show.
    Wait(1);
    EXPECT_EQ(0, shownHints());
}

TEST_F(GameplaySceneTest, TheLosePanelsHeadingFitsHowFarThePlayerFellShort) {
    struct Case {
        int player, rival;
        const char* heading;
    };
    GameManager* manager = GameManager::Instance();
    GameObject* panel = UIHandler::Instance()->LosePanel.Get();
    // The cases cover shares of about 0, 0.52, 0.77 and 0.93 of the rival's score, and a tie. The
    // last one, 3 against 5, is only 0.6 but just 2 points short and still reads SO CLOSE!, so the
    // share alone does not decide the heading.
    for (const Case& c : std::vector<Case>{{0, 194, "KEEP STYLING!"},
                                           {100, 194, "KEEP STYLING!"},
                                           {150, 194, "NICE TRY!"},
                                           {180, 194, "SO CLOSE!"},
                                           {194, 194, "SO CLOSE!"},
                                           {3, 5, "SO CLOSE!"}}) {
        SCOPED_TRACE(std::to_string(c.player) + " against " + std::to_string(c.rival));
        // The totals are written straight into the score handlers, so no round has to be played to
        // reach them.
        dynamic_cast<ScoreHandler*>(manager->playerScore.Get())->totalScore = c.player;
        dynamic_cast<ScoreHandler*>(manager->enemyScore.Get())->totalScore = c.rival;
        // The panel is active before the event is raised and is hidden again after the check, so
        // each case goes through the same opening.
        panel->SetActive(true);
        UIHandler::OnGameLose.Raise();
        EXPECT_EQ(c.heading, Find("Canvas/LosePanel/Card/Header/Title")->GetComponent<engine::Text>()->text());
        panel->SetActive(false);
    }
}

TEST_F(GameplaySceneTest, TheBackButtonLeavesForTheMainMenuAfterTheTutorial) {
    PlayerPrefsManager::tutorialPrefs(1);
    Tap("Canvas/TopBar/BackButton");
    EXPECT_EQ((std::vector<std::string>{"Back_button_Click"}), Events());
    // The tap only queues the scene load, so the test looks at the pending count rather than at a
    // loaded menu. Leaving this way must not count as a played game.
    EXPECT_EQ(1u, engine::SceneManager::PendingLoads());
    EXPECT_EQ(0, PlayerPrefsManager::TotalGames());
}

}  // namespace

TEST_F(GameplaySceneTest, BothCharactersBlinkBrieflyEveryFewSecondsWithTheirOwnSkinsClosedEyes) {
    // The skin is stored before the reload so that the new scene starts with it. The closed-eye
    // picture carries the skin's number, 3 for the player, while the opponent is expected to use
    // 4.
    PlayerPrefsManager::PlayerSkin(3);
    ASSERT_TRUE(engine::SceneManager::LoadScene("GamePlayScene"));
    // The opponent starts the scene inactive and would not blink until switched on.
    Find("Opponent")->SetActive(true);
    struct Eyes {
        std::string path;
        std::string closedPicture;
        // In both fields -1 means that no such frame is known: the eyes are not closed now, or
        // have not yet been seen to open.
        int closedSince = -1;
        int lastOpened = -1;
        std::vector<int> closedFrames{}, openFrames{};
    };
    std::vector<Eyes> both{Eyes{"Player/Blink", "Skin/Blink/3"}, Eyes{"Opponent/Blink", "Skin/Blink/4"}};
    constexpr int kFrames = 14 * 60;
    for (int frame = 0; frame < kFrames; ++frame) {
        Step();
        for (Eyes& eyes : both) {
            const auto& sprite = Find(eyes.path)->GetComponent<engine::SpriteRenderer>()->sprite();
            const bool closed = sprite != nullptr;
            if (closed) {
                EXPECT_EQ(eyes.closedPicture, sprite->path());
            }
            if (closed && eyes.closedSince < 0) {
                eyes.closedSince = frame;
                // The stretch before the first blink is left out, as its beginning was not seen.
                // Eyes that close at frame 200, open at 208 and close again at 448 give 8 frames
                // closed and 240 open. A blink still running when the loop ends is not recorded
                // either.
                if (eyes.lastOpened >= 0) eyes.openFrames.push_back(frame - eyes.lastOpened);
            } else if (!closed && eyes.closedSince >= 0) {
                eyes.closedFrames.push_back(frame - eyes.closedSince);
                eyes.closedSince = -1;
                eyes.lastOpened = frame;
            }
        }
    }
    for (const Eyes& eyes : both) {
        SCOPED_TRACE(eyes.path);
        EXPECT_GE(eyes.closedFrames.size(), 3u);
        for (int n : eyes.closedFrames) EXPECT_TRUE(n >= 6 && n <= 9) << n << " frames closed";
        // At 60 steps a second the bounds are 180 and 301 frames, the last one allowing for a step
        // of rounding.
        for (int n : eyes.openFrames) EXPECT_TRUE(n >= 3 * 60 && n <= 5 * 60 + 1) << n << " frames open";
    }
}
