/*
 * Writes a complete round as JSON assets and a scene file, loads it through the engine's scene
 * loader and gives tests short ways to act on it and read it back. SetUp clears process-wide
 * state; Build writes, loads and then fills in the pictures; from there a test steps frames or
 * calls Open. The category index ties the parts together: category c has picture folder c, slot c
 * and bar button c. The lookups go by scene path and need a built round, and manager and grid
 * point into that scene, so they must not be used once it is replaced.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"
#include "game/sdk/SdkTest.h"
#include "game/battle/UIHandler.h"
#include "game/services/SoundsManager.h"
#include "game/services/RemoteValues.h"
#include "game/wardrobe/DressUpItem.h"
#include "game/wardrobe/GameManager.h"
#include "game/wardrobe/ScrollViewContentAdjuster.h"
#include "game/state/RoundState.h"
#include "sdk/analytics/AnalyticsRecorder.h"
#include "sdk/haptics/Haptics.h"

/// One wardrobe category of a test round: its asset name, item count and put-on offset. Item n
/// is worth 10 + n points.
struct TestCategory {
    // Also the asset's file name, the key in the particle map and the prefix of the stored item
    // keys, such as Hats0, so two categories of one round need different names.
    std::string name;
    int items = 0;
    engine::Vector3 offset{};
};

/// A dress-up round built from a scene file of its own: a GameManager over the given
/// categories, a character with one outfit slot per category (the slot of category 1 has a
/// default part), a particle registry with one effect per category, the category bar, the
/// toggle faces and an item grid whose pool buttons are 100 units wide. Picture counts come
/// from a private resource folder of empty files; the item pictures are made in code.
class RoundFixture : public SdkTest {
protected:
    // Goes into the scene file and into the tests' width sums alike, so both change together.
    static constexpr float kButtonWidth = 100;
    // Off the origin, so a position relative to the character can be told from a world position.
    static constexpr engine::Vector3 kCharacterAt{1, 2, 0};

    void SetUp() override {
        SdkTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::EventSystem::Reset();
        // Saved before the root moves, so that TearDown can put the old one back.
        savedResources_ = engine::Resources::Root();
        engine::Resources::SetRoot(contentDir_ / "resources");
        // Without this a sprite cached by an earlier test could be found under the same path.
        engine::Sprite::ClearCache();
        // The round's static state and the recorders outlive a scene, so what the previous test
        // left would otherwise be counted in this one.
        RoundState::Reset();
        engine::Audio::Recorder().Clear();
        Haptics::Clear();
        sdk::AnalyticsRecorder::Clear();
        selectMark = MakeSprite("select");
        card = MakeSprite("card");
    }

    // Resets the shared state again for tests that do not use this fixture, and restores the
    // resource root last.
    void TearDown() override {
        RoundState::Reset();
        engine::EventSystem::Reset();
        SdkTest::TearDown();
        engine::Resources::SetRoot(savedResources_);
    }

    // Makes an opaque white 4 by 4 picture, 4 x 4 x 4 = 64 bytes of 255. Each call creates a new
    // sprite, so tests can compare sprites by identity, and the name serves as a label.
    static engine::SpritePtr MakeSprite(const std::string& name) {
        auto picture = std::make_shared<engine::Picture>();
        picture->path = name;
        picture->width = picture->height = 4;
        picture->rgba.assign(4 * 4 * 4, 255);
        return engine::Sprite::Create(picture);
    }

    /// Adds the services hub, so analytics events are sent.
    static void AddAnalytics() { engine::Runtime::ActiveScene()->CreateObject("Services")->AddComponent<RemoteValues>(); }

    /// Writes the round's content and loads it as the active scene; `poolButtons` counts the
    /// take-off button. Nothing has started yet: the first Step starts the round.
    void Build(std::vector<TestCategory> categories, int poolButtons = 18, bool withSounds = false) {
        categories_ = std::move(categories);
        using Json = nlohmann::ordered_json;
        // First pass: one asset file per category and the folder its picture count comes from.
        // Category 0 with 3 items gets Btn/0 with 0.png, 1.png and 2.png.
        for (size_t c = 0; c < categories_.size(); ++c) {
            const TestCategory& category = categories_[c];
            Json items = Json::array();
            for (int n = 0; n < category.items; ++n) {
                items.push_back({{"prefsID", n}, {"itemPoints", 10 + n}});
                auto folder = contentDir_ / "resources" / "Btn" / std::to_string(c);
                // Runs for each item, which does no harm when the folder exists, and it leaves no
                // folder for a category without items.
                std::filesystem::create_directories(folder);
                std::ofstream(folder / (std::to_string(n) + ".png"));
            }
            Json asset = {{"type", "ItemInfoForUnlock"},
                          {"name", category.name},
                          {"ItemID", static_cast<int>(c)},
                          {"offset", {category.offset.x, category.offset.y, category.offset.z}},
                          {"itemsInfo", items}};
            WriteContent("assets/" + category.name + ".json", asset.dump(2));
        }

        // Second pass: the scene parts that depend on the categories are collected in the order of
        // categories_, so position c means the same category in names, catButtons and catPaths.
        // The slots array differs: Default1 sits between Slot1 and Slot2, so slots are looked up
        // by name.
        Json names = Json::array(), particles = Json::object(), effects = Json::array(), slots = Json::array();
        Json catButtons = Json::array(), catPaths = Json::array();
        for (size_t c = 0; c < categories_.size(); ++c) {
            const std::string& name = categories_[c].name;
            names.push_back(name);
            particles[name] = "Particles/" + name;
            effects.push_back({{"name", name},
                               {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}, {"looping", false}}}}});
            Json slot = {{"type", "DressUpItem"}, {"ID", static_cast<int>(c)}};
            // Has to be set before the push below, which copies the slot into the array.
            if (c == 1) slot["go"] = "Character/Default1";
            slots.push_back({{"name", "Slot" + std::to_string(c)},
                             {"components", {{{"type", "SpriteRenderer"}}, slot}}});
            if (c == 1) slots.push_back({{"name", "Default1"}, {"components", {{{"type", "SpriteRenderer"}}}}});
            // The bar starts on its first page: buttons 0 to 6 are on, and from 7 up they wait for
            // the makeup page.
            catButtons.push_back({{"name", "Cat" + std::to_string(c)},
                                  {"active", c < 7},
                                  {"components", {{{"type", "RectTransform"}, {"sizeDelta", {90, 90}}}}}});
            catPaths.push_back("Canvas/Bar/Content/Cat" + std::to_string(c));
        }
        Json pool = Json::array();
        for (int k = 0; k < poolButtons; ++k) {
            // Name and ID start out equal, and just the take-off button is on, so the item buttons
            // a test sees were shown by an opening.
            pool.push_back({{"name", "B" + std::to_string(k)},
                            {"active", k == 0},
                            {"components",
                             {{{"type", "RectTransform"}, {"sizeDelta", {kButtonWidth, 100}}},
                              {{"type", "Image"}},
                              {{"type", "Button"}},
                              {{"type", "GridBtnHandler"}, {"ID", k}}}},
                            {"children",
                             {{{"name", "Item"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}},
                              {{"name", "Lock"}, {"active", false}, {"components", {{{"type", "RectTransform"}}, {{"type", "Image"}}}}}}}});
        }
        Json titles = Json::array(), titlePaths = Json::array();
        for (int t = 0; t < 6; ++t) {
            titles.push_back({{"name", "T" + std::to_string(t)}, {"active", false}});
            titlePaths.push_back("Titles/T" + std::to_string(t));
        }
        Json stateless = Json::array();
        for (const char* state : {"Dress", "CharacterMove1", "CharacterMove2", "CharMoveFinal", "Win", "Lose"})
            stateless.push_back({{"name", state}});

        Json objects = Json::array();
        // The paths point at objects added further down, so they can be resolved only after the
        // whole scene exists.
        objects.push_back({{"name", "GameManager"},
                           {"components",
                            {{{"type", "GameManager"},
                              {"btnsGrid", "Canvas/Bar"},
                              {"itemInfo", names},
                              {"dressUpBtns", catPaths},
                              {"BGTitles", titlePaths},
                              {"particleManager", "Particles"}}}}});
        objects.push_back({{"name", "Particles"},
                           {"components", {{{"type", "ParticleManager"}, {"particles", particles}}}},
                           {"children", effects}});
        objects.push_back({{"name", "Character"},
                           {"position", {kCharacterAt.x, kCharacterAt.y, kCharacterAt.z}},
                           {"components", {{{"type", "Animator"}, {"states", stateless}}}},
                           {"children", slots}});
        objects.push_back({{"name", "Titles"}, {"children", titles}});
        objects.push_back({{"name", "Tutorial"},
                           {"components", {{{"type", "TutorialHandler"}, {"tutorialObj", {"Tutorial/Hint0", "Tutorial/Hint1"}}}}},
                           {"children", {{{"name", "Hint0"}, {"active", false}}, {{"name", "Hint1"}, {"active", false}}}}});
        // The canvas starts with the MakeUp face shown and the DressUp face and the grid hidden;
        // toggling and opening change that. Both scroll contents are anchored and pivoted at their
        // left edge, so a new width grows to the right.
        objects.push_back({
            {"name", "Canvas"},
            {"components",
             {{{"type", "Canvas"}},
              {{"type", "UIHandler"},
               {"makeUpBtn", "Canvas/MakeUp"},
               {"dressUpBtn", "Canvas/DressUp"},
               {"downGrid", "Canvas/Grid"},
               {"characterAnim", "Character"},
               {"btnsScroll", "Canvas/Bar"}}}},
            {"children",
             {{{"name", "Bar"},
               {"components",
                {{{"type", "RectTransform"}, {"sizeDelta", {1080, 100}}},
                 {{"type", "ScrollRect"}, {"content", "Canvas/Bar/Content"}, {"vertical", false}},
                 {{"type", "TweenAnimation"}, {"id", "BtnsCome"}, {"animationType", "LocalMove"}, {"to", {0, 0}},
                  {"autoPlay", false}}}},
               {"children",
                {{{"name", "Content"},
                  {"components",
                   {{{"type", "RectTransform"}, {"anchorMin", {0, 0.5}}, {"anchorMax", {0, 0.5}}, {"pivot", {0, 0.5}},
                     {"sizeDelta", {2000, 100}}},
                    {{"type", "HorizontalLayoutGroup"}}}},
                  {"children", catButtons}}}}},
              {{"name", "MakeUp"}, {"components", {{{"type", "RectTransform"}}}}},
              {{"name", "DressUp"}, {"active", false}, {"components", {{{"type", "RectTransform"}}}}},
              {{"name", "Grid"},
               {"active", false},
               {"components",
                {{{"type", "RectTransform"}, {"sizeDelta", {1080, 120}}},
                 {{"type", "ScrollRect"}, {"content", "Canvas/Grid/Content"}, {"vertical", false}},
                 {{"type", "Animator"}, {"states", {{{"name", "downGridEnable"}}}}},
                 {{"type", "ScrollViewContentAdjuster"},
                  {"contentRectTransform", "Canvas/Grid/Content"},
                  {"layoutGroup", "Canvas/Grid/Content"},
                  {"scrollRect", "Canvas/Grid"}}}},
               {"children",
                {{{"name", "Content"},
                  {"components",
                   {{{"type", "RectTransform"}, {"anchorMin", {0, 0.5}}, {"anchorMax", {0, 0.5}}, {"pivot", {0, 0.5}},
                     {"sizeDelta", {kButtonWidth, 100}}},
                    {{"type", "HorizontalLayoutGroup"}}}},
                  {"children", pool}}}}}}}});
        if (withSounds) objects.push_back({{"name", "Sounds"}, {"components", {{{"type", "SoundsManager"}}}}});
        WriteContent("scenes/Round.json", Json{{"objects", objects}}.dump(2));

        std::string error;
        auto scene = engine::SceneLoader::LoadScene("Round", 2, error);
        // A failed assertion leaves Build but not the test that called it, and manager and grid
        // then stay null.
        ASSERT_TRUE(scene) << error;
        engine::Runtime::ReplaceActiveScene(std::move(scene));

        // Asked for after the swap, so that it is the new scene's manager.
        manager = GameManager::Instance();
        ASSERT_NE(nullptr, manager);
        manager->chooseSprite = selectMark;
        // The asset files carry no pictures, so they are put in after the load and before the
        // first Step. The worn picture and the button picture are different sprites, so a test can
        // tell which one was used.
        for (size_t c = 0; c < categories_.size(); ++c)
            for (ItemData& item : manager->itemInfo[c]->itemsInfo) {
                item.itemSprite = MakeSprite(categories_[c].name + "/worn/" + std::to_string(item.prefsID));
                item.ItemBtnSprite = MakeSprite(categories_[c].name + "/btn/" + std::to_string(item.prefsID));
            }
        // The pool's laid-out background, as a scene gives it to buttons before they first show.
        for (int k = 0; k < poolButtons; ++k) Find("Canvas/Grid/Content/B" + std::to_string(k))->GetComponent<engine::Image>()->sprite(card);
        grid = Find("Canvas/Grid")->GetComponent<ScrollViewContentAdjuster>();
        if (withSounds) {
            SoundsManager* sounds = SoundsManager::instSound.Get();
            ASSERT_NE(nullptr, sounds);
            // One silent mono sound of 2205 samples at 22050 a second, which is 0.1 s, serves all
            // three clips; their paths tell them apart in SoundsPlayed.
            auto sound = std::make_shared<engine::Sound>();
            sound->sampleRate = 22050;
            sound->channels = 1;
            sound->samples.assign(2205, 0);
            sound->durationSeconds = 0.1f;
            sounds->clickSound = engine::AudioClip("Sounds/click", sound);
            sounds->dressApplySound = engine::AudioClip("Sounds/dressupApply", sound);
            sounds->dressClick = engine::AudioClip("Sounds/dressClick", sound);
        }
    }

    // Must see hidden objects too, because the grid, the titles and the hints start inactive.
    static engine::GameObject* Find(const std::string& path) { return engine::Runtime::FindIncludingInactive(path); }
    // Goes by the object's name and not by the handler's ID, so it still finds a button after
    // renumbering.
    GridBtnHandler* Button(int id) { return Find("Canvas/Grid/Content/B" + std::to_string(id))->GetComponent<GridBtnHandler>(); }
    DressUpItem* Slot(int category) { return Find("Character/Slot" + std::to_string(category))->GetComponent<DressUpItem>(); }
    engine::SpriteRenderer* SlotPicture(int category) {
        return Find("Character/Slot" + std::to_string(category))->GetComponent<engine::SpriteRenderer>();
    }
    ItemInfoForUnlock& Category(int c) { return *manager->itemInfo[c]; }
    std::shared_ptr<ItemInfoForUnlock> Asset(int c) { return manager->itemInfo[c]; }

    /// Opens category `c` the way its bar button does, then lets the frame end so the content
    /// width is set too.
    void Open(int c) {
        manager->dressUpEventCalling(c);
        Step();
    }
    /// Shown pool buttons, take-off included, in pool order.
    std::vector<int> ShownButtons() {
        std::vector<int> shown;
        // The true argument brings in hidden buttons, and activeSelf then reads each button's own
        // flag, so the buttons of a closed grid are still reported.
        for (GridBtnHandler* b : grid->gameObject()->GetComponentsInChildren<GridBtnHandler>(true))
            if (b->gameObject()->activeSelf()) shown.push_back(b->ID);
        return shown;
    }
    float ContentWidth() { return Find("Canvas/Grid/Content")->GetComponent<engine::RectTransform>()->rect().width; }

    /// Sounds requested since the last Clear, by clip path.
    static std::vector<std::string> SoundsPlayed() {
        std::vector<std::string> paths;
        for (const auto& play : engine::Audio::Recorder().Plays()) paths.push_back(play.path);
        return paths;
    }
    /// Analytics names sent to the primary service since the last Clear.
    static std::vector<std::string> EventsLogged() {
        std::vector<std::string> names;
        for (const auto& r : sdk::AnalyticsRecorder::Records("primary"))
            if (r.kind == "design") names.push_back(r.name);
        return names;
    }

    // Null until Build; the scene owns this object and the grid below, so they are not deleted
    // here.
    GameManager* manager = nullptr;
    ScrollViewContentAdjuster* grid = nullptr;
    // The background of the chosen button, while the others keep card. Both are made in SetUp,
    // before Build hands them to the scene.
    engine::SpritePtr selectMark;
    engine::SpritePtr card;

private:
    std::vector<TestCategory> categories_;
    std::filesystem::path savedResources_;
};
