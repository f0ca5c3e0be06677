/*
 * Runs the matching panel through whole searches and checks the pictures, names, sounds, timing
 * and stored map. The panel's choices are random, so Predict replays the same seed and makes the
 * same draws in the same order, which tells a test the names and step counts in advance. This
 * holds only while LoadPanel seeds the generator last and the panel draws in the order Predict
 * does. A new draw in the panel needs a matching one in Predict.
 */
#include "game/battle/MatchMaking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/MenuFixture.h"
#include "game/state/PlayerPrefsManager.h"

using engine::GameObject;
using engine::Runtime;

namespace {

/// The matching panel as the menu lays it out, in small: the avatar with its name label on an
/// inactive grandchild, the location strip of three slots, the start button and one hint.
const char* const kMatchingScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Matching", "components": [{"type": "RectTransform"},
       {"type": "MatchMaking", "enemyAvatar": "Canvas/Matching/VsArea/Avatar", "VsArea": "Canvas/Matching/VsArea",
        "mapArea": "Canvas/Matching/Strip",
        "maps": ["Canvas/Matching/Strip/S0", "Canvas/Matching/Strip/S1", "Canvas/Matching/Strip/S2"],
        "StartBtn": "Canvas/Matching/Start"}],
     "children": [
       {"name": "VsArea", "components": [{"type": "RectTransform", "anchoredPosition": [0, 40]}], "children": [
         {"name": "Avatar", "components": [{"type": "RectTransform"}, {"type": "Image"}], "children": [
           {"name": "Frame", "children": [
             {"name": "Name", "active": false, "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]},
       {"name": "Strip", "active": false, "children": [
         {"name": "S0", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
         {"name": "S1", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
         {"name": "S2", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
       {"name": "Start", "active": false}]},
    {"name": "Hints", "components": [{"type": "TutorialHandler", "tutorialObj": ["Canvas/Hints/H0"]}],
     "children": [{"name": "H0", "active": false}]}]}
]})";

/// The four draws of one matching, in the order the panel makes them.
struct Draws {
    // The upper bound of Range is exclusive: the name indexes run from 0 to 19, enemySteps from 20
    // to 24 and mapSteps from 15 to 24.
    int firstName, enemySteps, secondName, mapSteps;
};

// Reseeds the shared generator and leaves it four draws along, so the seed must be set again
// before the panel runs.
Draws Predict(uint64_t seed) {
    engine::Random::Seed(seed);
    Draws d{};
    d.firstName = engine::Random::Range(0, 20);
    d.enemySteps = engine::Random::Range(20, 25);
    d.secondName = engine::Random::Range(0, 20);
    d.mapSteps = engine::Random::Range(15, 25);
    return d;
}

/// A seed whose avatar shuffle takes `steps` steps.
uint64_t SeedForEnemySteps(int steps) {
    // Ends only for a step count that can be drawn, 20 to 24; any other value would search
    // forever.
    for (uint64_t seed = 1;; ++seed)
        if (Predict(seed).enemySteps == steps) return seed;
}

class MatchMakingTest : public MenuFixture {
protected:
    /// Loads the panel with `avatars` and `maps` pictures; the panel starts in the next frame.
    void LoadPanel(int avatars, int maps, uint64_t seed) {
        // Tests load the panel several times with different picture counts. Without removing the
        // old folder, 3 pictures after 5 would still count as 5, and the caches could return
        // sprites of the earlier load.
        std::filesystem::remove_all(contentDir_ / "resources");
        engine::Resources::ClearCache();
        engine::Sprite::ClearCache();
        WritePictures("Avatar/", avatars);
        WritePictures("Maps/", maps);
        ASSERT_TRUE(LoadScene("MatchingFixture", kMatchingScene));
        MakeSounds();
        // Seeded last, so that nothing done while loading uses up a number and the panel's first
        // draw is the seed's first.
        engine::Random::Seed(seed);
    }
    static GameObject* Find(const std::string& path) { return Runtime::FindIncludingInactive(path); }
    static std::string Picture(const std::string& path) { return PictureOf(Find(path)->GetComponent<engine::Image>()); }
    static engine::Text* NameLabel() { return Find("Canvas/Matching/VsArea/Avatar/Frame/Name")->GetComponent<engine::Text>(); }

    /// Runs frames until the location strip shows, noting each avatar picture as it changes.
    static std::vector<std::string> RecordAvatarShuffle() {
        std::vector<std::string> shown;
        // The limit of 600 frames, 10 s at 60 per second, stops a panel that never gets to the
        // strip from hanging the test. The longest shuffle and its pauses take 2.4 + 1.8 = 4.2 s.
        for (int frame = 0; frame < 60 * 10 && !Find("Canvas/Matching/Strip")->activeSelf(); ++frame) {
            Step(1);
            std::string now = Picture("Canvas/Matching/VsArea/Avatar");
            // Recording only changes gives one entry per step, however many frames a picture
            // stays. This needs at least two pictures, as a single one would never change.
            if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
        }
        return shown;
    }
};

TEST_F(MatchMakingTest, TheAvatarShuffleWrapsThroughThePicturesAndStopsOnTheLastOneShown) {
    struct Case {
        int pictures, steps, chosen;
    };
    // The chosen index is (steps - 1) % pictures: 21 % 5 = 1, 19 % 5 = 4 and 23 % 3 = 2. The cases
    // cover a stop partway through the pictures and on the last one.
    for (const Case& c : std::vector<Case>{{5, 22, 1}, {5, 20, 4}, {3, 24, 2}}) {
        SCOPED_TRACE(std::to_string(c.pictures) + " pictures, " + std::to_string(c.steps) + " steps");
        LoadPanel(c.pictures, 3, SeedForEnemySteps(c.steps));
        std::vector<std::string> shown = RecordAvatarShuffle();
        std::vector<std::string> expected;
        for (int i = 0; i < c.steps; ++i) expected.push_back("Avatar/" + std::to_string(i % c.pictures));
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(MatchMaking::enemySelectedCount, c.chosen);
    }
}

TEST_F(MatchMakingTest, TheNameRevealedAfterTheShuffleReplacesTheOneDrawnAtStart) {
    const uint64_t seed = SeedForEnemySteps(21);
    const Draws draws = Predict(seed);
    const std::vector<std::string> names = RandomNameGenerator().names;
    LoadPanel(5, 3, seed);
    Step(1);
    EXPECT_EQ(MatchMaking::enemySelectedName, names[draws.firstName]);
    EXPECT_EQ(Playing(), std::vector<std::string>{"Sounds/matchingSound"});

    // The shuffle takes 2.1 s and the pause 0.3 s, so the reveal is due at 2.4 s. This stops near
    // 2.35 s, and the next 0.1 s crosses it.
    StepFor(21 * 0.1 + 0.25);  // the shuffle is over, the pause before the reveal is not
    EXPECT_TRUE(Playing().empty());
    EXPECT_FALSE(NameLabel()->gameObject()->activeSelf());
    StepFor(0.1);
    EXPECT_TRUE(NameLabel()->gameObject()->activeSelf());
    EXPECT_EQ(NameLabel()->text(), names[draws.secondName]);
    EXPECT_EQ(MatchMaking::enemySelectedName, names[draws.secondName]);
    EXPECT_EQ(Started().back(), "Sounds/dressupApply");
}

TEST_F(MatchMakingTest, TheLocationStripMovesEachPictureAlongAndStoresTheOneInTheFirstSlot) {
    const uint64_t seed = 7;
    const Draws draws = Predict(seed);
    LoadPanel(5, 3, seed);
    RecordAvatarShuffle();
    ASSERT_TRUE(Find("Canvas/Matching/Strip")->activeSelf());

    std::vector<std::vector<std::string>> strips;
    auto strip = [] {
        return std::vector<std::string>{Picture("Canvas/Matching/Strip/S0"), Picture("Canvas/Matching/Strip/S1"),
                                        Picture("Canvas/Matching/Strip/S2")};
    };
    // The strip is noted before each step, so the look it opens with is the first entry. At most
    // 24 * 0.15 + 1 = 4.6 s are needed, within the 6 s limit.
    for (int frame = 0; frame < 60 * 6 && !Find("Canvas/Matching/Start")->activeSelf(); ++frame) {
        if (strips.empty() || strips.back() != strip()) strips.push_back(strip());
        Step(1);
    }
    ASSERT_EQ(static_cast<int>(strips.size()), draws.mapSteps);
    for (int k = 0; k < draws.mapSteps; ++k) {
        SCOPED_TRACE(k);
        // The strip opens full, as if it had been turning already: no slot is ever blank.
        auto map = [](int i) { return "Maps/" + std::to_string((i % 3 + 3) % 3); };
        // The remainder of a negative number is negative in C++, hence the added 3: for k = 0 the
        // slots hold Maps/0, Maps/2 and Maps/1. One step later they hold Maps/1, Maps/0 and
        // Maps/2.
        EXPECT_EQ(strips[k], (std::vector<std::string>{map(k), map(k - 1), map(k - 2)}));
    }
    // Steps count from 0, so the first slot ends on picture mapSteps - 1, wrapped to the three
    // pictures.
    EXPECT_EQ(PlayerPrefsManager::MapAreaCount(), (draws.mapSteps - 1) % 3);
    EXPECT_TRUE(Find("Canvas/Matching/Start")->activeSelf());
    EXPECT_NEAR(Find("Canvas/Matching/VsArea")->transform().localPosition().y, -265, 0.01);

    // The start button's hint follows 0.2 s later.
    EXPECT_FALSE(Find("Canvas/Hints/H0")->activeSelf());
    StepFor(0.25);
    EXPECT_TRUE(Find("Canvas/Hints/H0")->activeSelf());
}

TEST_F(MatchMakingTest, TheWholeMatchingTakesTheShufflesAndTheirPauses) {
    const uint64_t seed = 11;
    const Draws draws = Predict(seed);
    LoadPanel(4, 6, seed);
    Step(1);
    const double started = engine::Time::time();
    // In order: the avatar shuffle, the pause before the name, two more pauses before the strip,
    // the strip's steps and the pause before the start button. With 20 and 15 steps that is 2 +
    // 0.3 + 1 + 0.5 + 2.25 + 1 = 7.05 s. The checks fall 0.05 s before and after it.
    const double total = draws.enemySteps * 0.1 + 0.3 + 1 + 0.5 + draws.mapSteps * 0.15 + 1;
    StepFor(total - 0.05);
    EXPECT_FALSE(Find("Canvas/Matching/Start")->activeSelf());
    StepFor(0.1);
    EXPECT_TRUE(Find("Canvas/Matching/Start")->activeSelf());
    EXPECT_NEAR(engine::Time::time() - started, total, 0.1);
    EXPECT_EQ(PlayerPrefsManager::MapAreaCount(), (draws.mapSteps - 1) % 6);
}

TEST_F(MatchMakingTest, EveryOpeningRunsAWholeSearchFromTheLaidOutLookAndOneCutShortStoresNothing) {
    const uint64_t seed = 5;
    const Draws draws = Predict(seed);
    LoadPanel(5, 3, seed);
    Step(1);
    GameObject* panel = Find("Canvas/Matching");
    GameObject* strip = Find("Canvas/Matching/Strip");
    GameObject* start = Find("Canvas/Matching/Start");

    // Hidden in the pause after the strip stopped, just before the start button shows.
    StepFor(draws.enemySteps * 0.1 + 0.3 + 1 + 0.5 + draws.mapSteps * 0.15 + 0.5);
    ASSERT_TRUE(strip->activeSelf());
    ASSERT_FALSE(start->activeSelf());
    // Half of the last 1 s pause is still to run. The 2 s that follow would be enough to finish
    // it, so the checks show that hiding the panel really ended the search.
    panel->SetActive(false);
    StepFor(2);
    // Asks for the key and not the value, because 0 is also a valid map index.
    EXPECT_FALSE(engine::PreferenceStore::Current().HasKey("MapAreaCount"));
    EXPECT_FALSE(Find("Canvas/Hints/H0")->activeSelf()) << "a cut-short search does not advance the hint";

    engine::Audio::Recorder().Clear();
    panel->SetActive(true);
    Step(1);
    EXPECT_FALSE(strip->activeSelf());
    EXPECT_FALSE(start->activeSelf());
    EXPECT_FALSE(NameLabel()->gameObject()->activeSelf());
    EXPECT_NEAR(Find("Canvas/Matching/VsArea")->transform().localPosition().y, 40, 0.01);
    EXPECT_EQ(Started(), std::vector<std::string>{"Sounds/matchingSound"}) << "the avatar shuffle runs again";

    // The generator is not seeded again, so this search has step counts that Predict did not give.
    // The test waits for the strip to appear instead of computing the moment.
    for (int frame = 0; frame < 60 * 10 && !strip->activeSelf(); ++frame) Step(1);
    ASSERT_TRUE(strip->activeSelf());
    EXPECT_EQ(Picture("Canvas/Matching/Strip/S1"), "Maps/2") << "the strip starts again full, from its first picture";
    EXPECT_EQ(Picture("Canvas/Matching/Strip/S2"), "Maps/1");

    // Uses the longest strip, 24 steps or 3.6 s, plus the 1 s pause and a margin of 0.1 s, so it
    // is enough for whatever count was drawn.
    StepFor(24 * 0.15 + 1.1);
    EXPECT_TRUE(start->activeSelf());
    EXPECT_TRUE(NameLabel()->gameObject()->activeSelf());
    EXPECT_EQ(NameLabel()->text(), MatchMaking::enemySelectedName);
    EXPECT_TRUE(engine::PreferenceStore::Current().HasKey("MapAreaCount"));
    EXPECT_NEAR(Find("Canvas/Matching/VsArea")->transform().localPosition().y, -265, 0.01);
}

TEST_F(MatchMakingTest, StartButtonLogsTheSelectionWithTheRoundsPlayed) {
    LoadPanel(2, 3, 1);
    MakeServices();
    // The 2 stored here is the one in the expected event name, "R2Scene_Selection_Start".
    PlayerPrefsManager::TotalGames(2);
    Step(1);
    Find("Canvas/Matching")->GetComponent<MatchMaking>()->StartButtonClicked();
    EXPECT_EQ(Events(), std::vector<std::string>{"R2Scene_Selection_Start"});
}

TEST_F(MatchMakingTest, GetSpriteCountCountsTheFolder) {
    WritePictures("Avatar/", 5);
    WritePictures("Maps/", 3);
    EXPECT_EQ(MatchMaking::GetSpriteCount("Avatar/"), 5);
    EXPECT_EQ(MatchMaking::GetSpriteCount("Maps/"), 3);
    // A folder that does not exist counts as empty.
    EXPECT_EQ(MatchMaking::GetSpriteCount("Nothing/"), 0);
}

TEST_F(MatchMakingTest, TheNameListHoldsTwentyNamesWithHenryTwice) {
    RandomNameGenerator generator;
    ASSERT_EQ(generator.names.size(), 20u);
    EXPECT_EQ(generator.names.front(), "Alice");
    EXPECT_EQ(generator.names.back(), "James");
    EXPECT_EQ(std::count(generator.names.begin(), generator.names.end(), "Henry"), 2);
    // Seeding twice shows that GetRandomName makes a single draw from 0 to 19 and uses it as the
    // index. Predict relies on this for both of its name draws.
    for (uint64_t seed : {1u, 2u, 99u}) {
        engine::Random::Seed(seed);
        const int k = engine::Random::Range(0, 20);
        engine::Random::Seed(seed);
        EXPECT_EQ(generator.GetRandomName(), generator.names[k]);
    }
}

}  // namespace
