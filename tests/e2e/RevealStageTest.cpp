// The real gameplay scene with the real wardrobe: how the two characters share the stage during
// the result, and how varied the rival's outfits are.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "e2e/GameplaySceneFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/battle/ScoreHandler.h"
#include "game/battle/UIHandler.h"
#include "game/services/ParticleManager.h"
#include "game/state/RoundState.h"
#include "game/wardrobe/GameManager.h"

namespace {

using engine::GameObject;
using engine::Runtime;

// Steps the gameplay scene frame by frame and samples what is on stage: extents, scales, sorting
// orders, chosen sprites and live particles. SetUp fetches the GameManager, through which the
// tests reach both characters and the particle systems. For the stage check, VisibleSpan measures
// one renderer without its clear margins and CharacterSpan merges the results for a whole
// character. The margins are cached in visible_ by picture path, because spans are measured on
// every frame and decoding a picture each time would be wasteful.
class RevealStageTest : public GameplaySceneFixture {
protected:
    void SetUp() override {
        GameplaySceneFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that method, so it has to be checked
        // here before the scene is used.
        if (HasFatalFailure()) return;
        manager = GameManager::Instance();
        ASSERT_NE(nullptr, manager);
    }

    /// The horizontal extent of what a renderer shows: its bounds narrowed to the picture's
    /// visible part (pictures are drawn with clear margins).
    std::optional<std::pair<float, float>> VisibleSpan(const engine::SpriteRenderer& renderer) {
        const auto bounds = renderer.bounds();
        // A renderer without bounds or with zero alpha shows nothing and must not widen the
        // character.
        if (!bounds || renderer.color().a <= 0) return std::nullopt;
        const engine::Picture& picture = *renderer.sprite()->picture();
        auto found = visible_.find(picture.path);
        if (found == visible_.end()) {
            // The full width is the fallback when the picture cannot be decoded; it can only make
            // the span wider, never hide an overlap.
            std::pair<float, float> share{0, 1};
            if (auto decoded = engine::Resources::Decode(picture); decoded && decoded->width > 0)
                share = {static_cast<float>(decoded->contentX) / decoded->width,
                         static_cast<float>(decoded->contentX + decoded->StoredWidth()) / decoded->width};
            found = visible_.emplace(picture.path, share).first;
        }
        // Scales the visible share to the bounds. Content from 100 to 400 in a picture 500 wide
        // gives 0.2 to 0.8; with bounds starting at -3 and 2 wide, the span is -2.6 to -1.4.
        return std::pair{bounds->x + found->second.first * bounds->width, bounds->x + found->second.second * bounds->width};
    }
    /// The union of the visible spans of every renderer of a character.
    std::pair<float, float> CharacterSpan(const ScoreHandler& character) {
        // Starts inverted so that the first visible renderer replaces both ends. If nothing is
        // visible the inverted pair is returned as it is.
        std::pair<float, float> span{1e9f, -1e9f};
        for (engine::SpriteRenderer* renderer : character.gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
            if (auto s = VisibleSpan(*renderer)) span = {std::min(span.first, s->first), std::max(span.second, s->second)};
        return span;
    }

    GameManager* manager = nullptr;
    std::map<std::string, std::pair<float, float>> visible_;
};

TEST_F(RevealStageTest, DuringTheRevealsEachCharacterStaysInItsOwnHalfInFrontOfTheDecorations) {
    // Dress one item of every dress category so the player's outfit is as wide as it gets.
    for (int c = 0; c < 7; ++c) {
        manager->dressUpEventCalling(c);
        GameManager::ChangeDressUpItems(static_cast<int>(manager->itemInfo[c]->itemsInfo.size()));
    }
    auto* player = dynamic_cast<ScoreHandler*>(manager->playerScore.Get());
    auto* enemy = dynamic_cast<ScoreHandler*>(manager->enemyScore.Get());
    ASSERT_TRUE(player && enemy);
    int lowestDecoration = -1000, highestDecoration = -1000;
    for (engine::SpriteRenderer* deco : Runtime::FindIncludingInactive("Decorations")->GetComponentsInChildren<engine::SpriteRenderer>())
        highestDecoration = std::max(highestDecoration, deco->sortingOrder()), lowestDecoration = deco->sortingOrder();

    UIHandler::Instance()->previewCode();
    const std::string verdict[] = {"Battle_win", "Battle_lose"};
    // The verdict is read from the analytics records, and a win or a loss ends the watch equally.
    auto decided = [&] {
        for (const auto& r : sdk::AnalyticsRecorder::Records("primary"))
            if (r.name == verdict[0] || r.name == verdict[1]) return true;
        return false;
    };
    int framesSideBySide = 0;
    float playerGrowth = 0, enemyGrowth = 0;
    // Growth is measured against these resting scales: a player peak of 0.935 over 0.85 gives 1.1.
    // The rival's value has to be read here, before any reveal changes it.
    const float playerRest = 0.85f, enemyRest = enemy->transform().localScale().x;
    // At most 2400 frames, so a round that never reaches a verdict ends in the assertion below and
    // not in an endless loop.
    for (int frame = 0; frame < 60 * 40 && !decided(); ++frame) {
        Step();
        // From the moment the score panels show (the rival has faded in) to the verdict.
        if (!UIHandler::Instance()->scorePanels->activeSelf()) continue;
        const auto left = CharacterSpan(*player);
        const auto right = CharacterSpan(*enemy);
        // The halves meet at x = 0. Fatal assertions stop at the first bad frame, where
        // expectations would repeat the message for every later one.
        ASSERT_LT(left.second, 0.0f) << "the player crossed into the rival's half at frame " << frame;
        ASSERT_GT(right.first, 0.0f) << "the rival crossed into the player's half at frame " << frame;
        ASSERT_GE(left.first, -4.5f) << frame;
        ASSERT_LE(right.second, 4.5f) << frame;
        for (const auto& sprite : player->AllSps) ASSERT_GT(sprite->sortingOrder(), highestDecoration) << frame;
        // Keeps the peak, since the scale is sampled on every frame and only its largest value is
        // checked.
        playerGrowth = std::max(playerGrowth, player->transform().localScale().x / playerRest);
        enemyGrowth = std::max(enemyGrowth, enemy->transform().localScale().x / enemyRest);
        ++framesSideBySide;
    }
    ASSERT_TRUE(decided());
    // Guards the per-frame checks: if the panels had shown for only a few frames, those checks
    // would have passed without proving much.
    EXPECT_GT(framesSideBySide, 60 * 10) << "both reveals were watched";
    EXPECT_NEAR(1.1f, playerGrowth, 0.02f) << "the player steps forward and grows for its reveal";
    EXPECT_NEAR(1.1f, enemyGrowth, 0.02f) << "so does the rival";
    EXPECT_LT(highestDecoration, 0) << lowestDecoration;
}

TEST_F(RevealStageTest, EveryItemOfEveryCategoryIsDrawnForTheRivalAtAboutItsShare) {
    auto* enemy = dynamic_cast<ScoreHandler*>(manager->enemyScore.Get());
    ASSERT_NE(nullptr, enemy);
    engine::Random::Seed(20);
    constexpr int kRounds = 2400;
    std::vector<std::map<const engine::Sprite*, int>> drawn(enemy->itemsInfo.size());
    // Relies on each activation dressing the rival anew, so one off-and-on cycle is one draw for
    // every slot. Outfits are told apart by sprite pointer.
    for (int round = 0; round < kRounds; ++round) {
        enemy->gameObject()->SetActive(true);
        for (size_t slot = 0; slot < drawn.size(); ++slot) ++drawn[slot][enemy->dressUpSp[slot]->sprite().get()];
        enemy->gameObject()->SetActive(false);
    }
    for (size_t slot = 0; slot < drawn.size(); ++slot) {
        const auto& items = enemy->itemsInfo[slot]->itemsInfo;
        SCOPED_TRACE(enemy->itemsInfo[slot]->name);
        // For a category of 12 items the expected count is 2400 / 12 = 200, and the accepted range
        // lies between 140 and 260.
        const double expected = static_cast<double>(kRounds) / items.size();
        for (size_t k = 0; k < items.size(); ++k) {
            const auto it = drawn[slot].find(items[k].itemSprite.get());
            // An item that was never drawn has no entry; it counts as 0 and fails the lower bound.
            const int count = it == drawn[slot].end() ? 0 : it->second;
            // Over 4 standard deviations for the largest category: a fair draw passes for any seed.
            EXPECT_GT(count, 0.7 * expected) << "item " << k;
            EXPECT_LT(count, 1.3 * expected) << "item " << k;
        }
    }
}

TEST_F(RevealStageTest, TheCharactersBreatheAndThePlayerHopsWhenAnItemGoesOn) {
    GameObject* body = Runtime::FindIncludingInactive("Player/Body");
    const float rest = 0;  // the layers are laid out on the character's own position
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Step();
        lowest = std::min(lowest, body->transform().localPosition().y);
        highest = std::max(highest, body->transform().localPosition().y);
    }
    EXPECT_NEAR(rest, lowest, 0.005f);
    EXPECT_GT(highest - lowest, 0.02f) << "a slow breath";
    EXPECT_LT(highest - lowest, 0.1f) << "but only a breath";
    // The highest point of breathing alone. The hop must rise clearly above it, so a breath at its
    // peak cannot pass for a hop.
    const float breath = highest;

    manager->dressUpEventCalling(0);
    GameManager::ChangeDressUpItems(2);
    float hop = -1e9f;
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        hop = std::max(hop, body->transform().localPosition().y);
    }
    EXPECT_GT(hop, breath + 0.08f) << "a small happy hop";
    // Compared exactly, because layers that differ even slightly in height would slide against
    // each other.
    EXPECT_EQ(body->transform().localPosition().y, Runtime::FindIncludingInactive("Player/Tops")->transform().localPosition().y)
        << "every layer moves together";
}

TEST_F(RevealStageTest, SwitchingBackFromTheCloseUpLeavesNoSparklesBehind) {
    ParticleManager* particles = manager->particleManager.Get();
    ASSERT_NE(nullptr, particles);
    // Adds up the particles of all systems; an entry without a system counts as 0.
    auto live = [&] {
        int count = 0;
        for (const auto& [name, system] : particles->particles) count += system ? system->particleCount() : 0;
        return count;
    };
    manager->ToggleButtonStates();
    Step(60);
    manager->dressUpEventCalling(7);
    GameManager::ChangeDressUpItems(2);
    Step(6);
    // Without sparkles before the switch, the zero after it would prove nothing.
    ASSERT_GT(live(), 0) << "putting lips on sparkles";
    manager->ToggleButtonStates();
    // One step only: the sparkles have to be gone at once, not fade out over their lifetime.
    Step();
    EXPECT_EQ(0, live()) << "nothing floats off the face as the character zooms out";
}

}  // namespace
