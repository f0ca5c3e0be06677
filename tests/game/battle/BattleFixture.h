/*
 * Builds a small battle scene as JSON, loads it through the engine's own scene loader, and gives
 * tests pointers to its handlers along with helpers to dress the player, run frames and read back
 * sounds and analytics. A test calls Build before it uses the pointers or the scene helpers. Build
 * writes the template and the category assets first, then the scene that names them, then loads it
 * and fills in sprites and sounds in memory. Objects refer to each other by path, so renaming one
 * in the JSON means changing the paths that point to it. Static state outlives a scene, so SetUp
 * and TearDown both clear it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Picture.h"
#include "engine/resources/Sound.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/battle/ScoreHandler.h"
#include "game/battle/UIHandler.h"
#include "game/sdk/SdkTest.h"
#include "game/services/RemoteValues.h"
#include "game/services/SoundsManager.h"
#include "game/state/RoundState.h"
#include "game/wardrobe/DressUpItem.h"
#include "game/wardrobe/GameManager.h"
#include "sdk/analytics/AnalyticsRecorder.h"

/// A battle scene built from a scene file of its own, shaped like the gameplay scene: a camera
/// (8 units above and below the origin on a 1080 x 1920 screen), the player's character at
/// (0, 1.55) with one outfit slot per category and a pose animator, the opponent (inactive) at
/// (1.75, 0.35) with one slot renderer per category, both with a ScoreHandler, a canvas with the
/// interface controller, the gameplay interface group, the score panels with the two total
/// labels, and inactive win and lose panels. Category c's item n is worth `points[c][n]`; the
/// copies of the reveal come from the template "Copy" (a sprite with an ItemDestroyer). The
/// make-up return animation ("CharacterMove2") lasts kReturnSeconds.
class BattleFixture : public SdkTest {
protected:
    using Json = nlohmann::ordered_json;
    // Given to the "CharacterMove2" clip as its length, so tests can time the return against it;
    // the other clips last 0.25 s. At kDt per frame it is about 30 frames.
    static constexpr float kReturnSeconds = 0.5f;
    static constexpr float kDt = 1.0f / 60.0f;

    // The win and lose events, the round state and the recorders are static, so leftovers from an
    // earlier test would otherwise be counted in this one. The base set-up runs first.
    void SetUp() override {
        SdkTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::EventSystem::Reset();
        engine::Sprite::ClearCache();
        RoundState::Reset();
        UIHandler::OnGameWin.Clear();
        UIHandler::OnGameLose.Clear();
        engine::Audio::Recorder().Clear();
        sdk::AnalyticsRecorder::Clear();
    }

    // Clears the static events before the base tears down, so that no listener stays registered
    // that refers to locals of a finished test.
    void TearDown() override {
        RoundState::Reset();
        UIHandler::OnGameWin.Clear();
        UIHandler::OnGameLose.Clear();
        engine::EventSystem::Reset();
        SdkTest::TearDown();
    }

    // Makes an opaque white 4 x 4 picture: 16 pixels of 4 bytes, 64 in all. The name becomes the
    // picture's path, which lets sprites with identical pixels be told apart.
    static engine::SpritePtr MakeSprite(const std::string& name) {
        auto picture = std::make_shared<engine::Picture>();
        picture->path = name;
        picture->width = picture->height = 4;
        picture->rgba.assign(4 * 4 * 4, 255);
        return engine::Sprite::Create(picture);
    }

    /// Writes the copy template, the category assets and the scene, and loads it as the active
    /// scene with the services hub and a sound manager. Nothing has started yet.
    void Build(std::vector<std::vector<int>> points, float copyLifetime = 3) {
        // The parameter is moved from here, so the code below reads points_ instead.
        points_ = std::move(points);
        // Both handlers name this template as their itemTemplate. copyLifetime becomes the
        // destroyDelay of each copy, so a test that needs copies to vanish sooner or stay longer
        // passes its own value.
        WriteContent("templates/Copy.json",
                     Json{{"name", "Copy"},
                          {"components",
                           {{{"type", "SpriteRenderer"}, {"sortingOrder", 90}},
                            {{"type", "ItemDestroyer"}, {"destroyDelay", copyLifetime}}}}}
                         .dump(2));
        // These lists grow together, one entry per category. playerSps starts with the body, so
        // category c sits at index c + 1 there, but at index c in enemySps, which has no body
        // entry.
        Json names = Json::array(), playerSlots = Json::array(), enemySlots = Json::array();
        Json playerSps = Json::array({"Player/Body"}), enemySps = Json::array();
        // nlohmann::json turns a brace list into an object when each element is a pair starting
        // with a string, and into an array otherwise. The additional brace pair is what makes
        // "components" an array holding one object.
        playerSlots.push_back({{"name", "Body"}, {"components", {{{"type", "SpriteRenderer"}}}}});
        enemySlots.push_back({{"name", "Body"}, {"components", {{{"type", "SpriteRenderer"}}}}});
        // For points {{10, 20}, {5}} this writes Cat0 with items 0 and 1 worth 10 and 20, and Cat1
        // with a single item worth 5.
        for (size_t c = 0; c < points_.size(); ++c) {
            const std::string name = "Cat" + std::to_string(c);
            Json items = Json::array();
            for (size_t n = 0; n < points_[c].size(); ++n)
                items.push_back({{"prefsID", static_cast<int>(n)}, {"itemPoints", points_[c][n]}});
            WriteContent("assets/" + name + ".json",
                         Json{{"type", "ItemInfoForUnlock"}, {"name", name}, {"ItemID", static_cast<int>(c)}, {"itemsInfo", items}}
                             .dump(2));
            names.push_back(name);
            const std::string slot = "Slot" + std::to_string(c);
            // Gives 1, 3, 5 and so on, so later categories draw over earlier ones. The copies'
            // order of 90 stays above the slots for up to 45 categories.
            const int order = static_cast<int>(2 * c + 1);
            // The player's slot carries a DressUpItem whose ID is the category. The opponent's
            // slot below has only a renderer and is reached through the dressUpSp paths.
            playerSlots.push_back({{"name", slot},
                                   {"components",
                                    {{{"type", "SpriteRenderer"}, {"sortingOrder", order}},
                                     {{"type", "DressUpItem"}, {"ID", static_cast<int>(c)}}}}});
            enemySlots.push_back({{"name", slot}, {"components", {{{"type", "SpriteRenderer"}, {"sortingOrder", order}}}}});
            playerSps.push_back("Player/" + slot);
            enemySps.push_back("Opponent/" + slot);
        }
        const Json curve = {{"keys", {{0, 0, 1, 1}, {1, 1, 1, 1}}}};
        Json clips = Json::array(), states = Json::array();
        // The clips have no tracks, so playing a state moves nothing and only its length matters.
        // Positions seen in a test therefore don't come from the animation.
        for (const char* state : {"Dress", "CharacterMove1", "CharacterMove2", "CharMoveFinal", "Win", "Lose"}) {
            const float length = std::string(state) == "CharacterMove2" ? kReturnSeconds : 0.25f;
            clips.push_back({{"name", std::string(state) + "Clip"}, {"length", length}, {"tracks", Json::array()}});
            states.push_back({{"name", state}, {"clip", std::string(state) + "Clip"}});
        }
        // Both anchors get the same point, which makes sizeDelta the actual size of the rectangle
        // and the position an offset from that point.
        auto rect = [](Json anchor, Json at, Json size) {
            return Json{{"type", "RectTransform"}, {"anchorMin", anchor}, {"anchorMax", anchor}, {"anchoredPosition", at}, {"sizeDelta", size}};
        };
        auto label = [&](const std::string& name, Json at, const std::string& text) {
            return Json{{"name", name}, {"components", {rect({0.5, 0.5}, at, {300, 100}), {{"type", "Text"}, {"text", text}}}}};
        };

        Json objects = Json::array();
        // Half the screen height is 8 units, so 1920 pixels cover 16 units, or 120 pixels per
        // unit. The opponent at x = 1.75 thus stands 210 pixels right of the centre.
        objects.push_back({{"name", "Main Camera"},
                           {"tag", "MainCamera"},
                           {"position", {0, 0, -10}},
                           {"components", {{{"type", "Camera"}, {"orthographicSize", 8.0}}}}});
        // itemInfo lists the assets in category order, which is why the sprite loop further down
        // can index it with c.
        objects.push_back({{"name", "GameManager"},
                           {"components",
                            {{{"type", "GameManager"}, {"itemInfo", names}, {"playerScore", "Player"}, {"enemyScore", "Opponent"}}}}});
        objects.push_back({{"name", "Player"},
                           {"position", {0, 1.55, 0}},
                           {"components",
                            {{{"type", "Animator"}, {"clips", clips}, {"states", states}, {"defaultState", "Dress"}},
                             {{"type", "ScoreHandler"},
                              {"charType", "player"},
                              {"AllSps", playerSps},
                              {"nameCanvas", "Canvas/ScorePanels/PlayerName"},
                              {"TotalScoreText", "Canvas/ScorePanels/PlayerTotal"},
                              {"itemTemplate", "Copy"},
                              {"movementCurve", curve}}}},
                           {"children", playerSlots}});
        // itemsInfo and dressUpSp are parallel: entry c of one is the asset and entry c of the
        // other the renderer for the same category. Adding a category to just one of them would
        // pair items with the wrong slots.
        objects.push_back({{"name", "Opponent"},
                           {"active", false},
                           {"position", {1.75, 0.35, 0}},
                           {"scale", {0.85, 0.85, 1}},
                           {"components",
                            {{{"type", "ScoreHandler"},
                              {"charType", "enemy"},
                              {"itemsInfo", names},
                              {"dressUpSp", enemySps},
                              {"nameCanvas", "Canvas/ScorePanels/EnemyName"},
                              {"TotalScoreText", "Canvas/ScorePanels/EnemyTotal"},
                              {"itemTemplate", "Copy"},
                              {"movementCurve", curve}}}},
                           {"children", enemySlots}});
        // MakeUp and DressUp share one spot, and DressUp starts inactive, so only one of them
        // shows at first. Preview is the only child here with a Button component; the others are
        // plain rectangles for the controller to switch on and off.
        objects.push_back(
            {{"name", "Canvas"},
             {"components",
              {{{"type", "Canvas"}},
               {{"type", "UIHandler"},
                {"makeUpBtn", "Canvas/GameplayUI/MakeUp"},
                {"dressUpBtn", "Canvas/GameplayUI/DressUp"},
                {"downGrid", "Canvas/GameplayUI/Grid"},
                {"scorePanels", "Canvas/ScorePanels"},
                {"winPanel", "Canvas/WinPanel"},
                {"LosePanel", "Canvas/LosePanel"},
                {"characterAnim", "Player"},
                {"gameplayUI", "Canvas/GameplayUI"},
                {"previewBtn", "Canvas/GameplayUI/Preview"}}}},
             {"children",
              {{{"name", "GameplayUI"},
                {"components", {rect({0.5, 0.5}, {0, 0}, {1080, 1920}), {{"type", "CanvasGroup"}}}},
                {"children",
                 {{{"name", "Preview"},
                   {"components", {rect({0.5, 0.5}, {400, -300}, {160, 160}), {{"type", "Image"}}, {{"type", "Button"}}}}},
                  {{"name", "MakeUp"}, {"components", {rect({0.5, 0.5}, {400, -500}, {160, 160})}}},
                  {{"name", "DressUp"}, {"active", false}, {"components", {rect({0.5, 0.5}, {400, -500}, {160, 160})}}},
                  {{"name", "Grid"}, {"active", false}, {"components", {rect({0.5, 0.5}, {0, -800}, {1080, 200})}}}}}},
               {{"name", "ScorePanels"},
                {"active", false},
                {"components", {rect({0.5, 0.5}, {0, 0}, {1080, 1920})}},
                {"children",
                 {label("PlayerName", {-270, 800}, "You"),
                  label("PlayerTotal", {-270, 700}, "0"),
                  label("EnemyName", {270, 800}, "Rival"),
                  label("EnemyTotal", {270, 700}, "0")}}},
               {{"name", "WinPanel"}, {"active", false}, {"components", {rect({0.5, 0.5}, {0, 0}, {1080, 1920})}}},
               {{"name", "LosePanel"}, {"active", false}, {"components", {rect({0.5, 0.5}, {0, 0}, {1080, 1920})}}}}}});
        objects.push_back({{"name", "Sounds"}, {"components", {{{"type", "SoundsManager"}}}}});
        // Written last, because the scene names the template and the category assets, which have
        // to be in place when it is loaded.
        WriteContent("scenes/Battle.json", Json{{"objects", objects}}.dump(2));

        std::string error;
        auto scene = engine::SceneLoader::LoadScene("Battle", 2, error);
        // A failed ASSERT leaves Build but not the test that called it; the test then goes on with
        // the handler pointers still null.
        ASSERT_TRUE(scene) << error;
        // The scene has to be active before the lookups below, since Find searches through
        // Runtime.
        engine::Runtime::ReplaceActiveScene(std::move(scene));
        engine::Runtime::ActiveScene()->CreateObject("Services")->AddComponent<RemoteValues>();

        manager = GameManager::Instance();
        ASSERT_NE(nullptr, manager);
        player = Find("Player")->GetComponent<ScoreHandler>();
        // The opponent is inactive at this point, so it is found only because Find includes
        // inactive objects.
        enemy = Find("Opponent")->GetComponent<ScoreHandler>();
        ui = UIHandler::Instance();
        ASSERT_TRUE(player && enemy && ui);
        // The assets written above name no pictures, so each item gets its sprite here. The loop
        // takes items by reference to change the loaded asset itself. Item 2 of category 1 gets
        // the path "Cat1/2".
        for (size_t c = 0; c < points_.size(); ++c)
            for (ItemData& item : manager->itemInfo[c]->itemsInfo)
                item.itemSprite = MakeSprite("Cat" + std::to_string(c) + "/" + std::to_string(item.prefsID));
        for (const char* body : {"Player/Body", "Opponent/Body"})
            Find(body)->GetComponent<engine::SpriteRenderer>()->sprite(MakeSprite(body));

        SoundsManager* sounds = SoundsManager::instSound.Get();
        ASSERT_NE(nullptr, sounds);
        // A tenth of a second of silence: 2205 samples at 22050 per second on one channel. The
        // three clips share it and differ only by path, which is what SoundsPlayed reports.
        auto sound = std::make_shared<engine::Sound>();
        sound->sampleRate = 22050;
        sound->channels = 1;
        sound->samples.assign(2205, 0);
        sound->durationSeconds = 0.1f;
        sounds->winSound = engine::AudioClip("Sounds/win", sound);
        sounds->loseSound = engine::AudioClip("Sounds/lose", sound);
        sounds->fanfareSound = engine::AudioClip("Sounds/fanfare", sound);
    }

    /// Puts item `item` (0-based) of category `category` on the player, as its grid button does.
    void Wear(int category, int item) {
        // The category travels through the static DressID, because the call itself takes only the
        // item, so it must be set first. That call counts items from 1: Wear(1, 0) sets DressID to
        // 1 and passes 1.
        GameManager::DressID = category;
        GameManager::ChangeDressUpItems(item + 1);
    }

    /// Runs frames until `done` holds or `seconds` of frames have passed; returns the frames run.
    template <class Pred>
    static int StepUntil(Pred done, float seconds) {
        // The condition is tested before each frame, so one that already holds returns 0 without a
        // step. The extra frame in the limit makes up for the fraction lost in the cast. Running
        // out of time is not reported as a failure, so the caller checks the outcome itself.
        int frames = 0;
        while (!done() && frames < static_cast<int>(seconds / kDt) + 1) {
            Step(1, kDt);
            ++frames;
        }
        return frames;
    }

    static engine::GameObject* Find(const std::string& path) { return engine::Runtime::FindIncludingInactive(path); }
    // Neither this nor Renderer checks the lookup, so the path has to name an object in the scene.
    static engine::Text* Label(const std::string& path) { return Find(path)->GetComponent<engine::Text>(); }
    static engine::SpriteRenderer* Renderer(const std::string& path) { return Find(path)->GetComponent<engine::SpriteRenderer>(); }
    // Reads ui, so it can be used only after Build has succeeded.
    engine::CanvasGroup* Interface() const { return ui->gameplayUI.Get(); }

    /// The live copies of the reveal (objects named after the template).
    static std::vector<engine::GameObject*> Copies() {
        // Looks at root objects only, so a copy placed under a parent would not be counted. A
        // destroyed object can still be in the list, hence the second test. The pointers don't own
        // the copies and should not be kept across frames in which copies expire.
        std::vector<engine::GameObject*> out;
        for (const auto& root : engine::Runtime::ActiveScene()->roots())
            if (root->name() == "Copy" && !root->isDestroyed()) out.push_back(root.get());
        return out;
    }

    /// Names sent to the primary analytics service since the last Clear.
    static std::vector<std::string> EventsLogged() {
        std::vector<std::string> names;
        // Other kinds of record reach the same service; only "design" records are kept, in the
        // order they were recorded.
        for (const auto& r : sdk::AnalyticsRecorder::Records("primary"))
            if (r.kind == "design") names.push_back(r.name);
        return names;
    }
    static std::vector<std::string> SoundsPlayed() {
        std::vector<std::string> paths;
        for (const auto& play : engine::Audio::Recorder().Plays()) paths.push_back(play.path);
        return paths;
    }

    // Set by Build and null before it. The active scene owns the objects behind these pointers, so
    // replacing the scene leaves them dangling until Build runs again.
    GameManager* manager = nullptr;
    ScoreHandler* player = nullptr;
    ScoreHandler* enemy = nullptr;
    UIHandler* ui = nullptr;

private:
    std::vector<std::vector<int>> points_;
};
