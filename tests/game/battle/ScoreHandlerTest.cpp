/*
 * Checks how a character is scored and how that score is revealed. Switching the opponent on draws
 * an item for each category, while the player is scored from what it wears plus a random bonus.
 * The reveal zooms the character to the centre, counts the slots in batches of up to four, sends
 * copies of the counting items to the total label and zooms back. Most tests step at 60 frames a
 * second and compare frame counts, label texts and copies.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/battle/BattleFixture.h"
#include "game/shell/ItemDestroyer.h"

namespace {

using engine::Vector3;

// Compares each axis on its own, so the tolerance bounds a box and not a distance. A difference
// equal to the tolerance still passes.
MATCHER_P2(Near3, expected, tolerance, "") {
    return std::fabs(arg.x - expected.x) <= tolerance && std::fabs(arg.y - expected.y) <= tolerance &&
           std::fabs(arg.z - expected.z) <= tolerance;
}

class ScoreHandlerTest : public BattleFixture {
protected:
    /// The item of category `c` whose picture the opponent's slot c shows.
    const ItemData* DrawnItem(size_t c) {
        // The handler does not tell which item it drew, so the item is found by comparing the
        // shown sprite with those of the category. A null result means that the slot shows a
        // picture from elsewhere.
        const engine::SpritePtr& shown = enemy->dressUpSp[c]->sprite();
        for (const ItemData& item : manager->itemInfo[c]->itemsInfo)
            if (item.itemSprite == shown) return &item;
        return nullptr;
    }

    /// Runs a reveal the way the result sequence does (from the interface controller) and
    /// records each batch's landing: the frame in which the label first reads the total counted
    /// so far. Every other text it shows on the way is kept in `countUp`.
    struct Reveal {
        std::vector<std::string> texts;
        std::vector<int> frames;
        /// Copies made before each landing (the next batch's copies come in the frame after one).
        std::vector<size_t> copiesBeforeChange;
        std::vector<int> countUp;
        int totalFrames = 0;
    };
    Reveal RunReveal(ScoreHandler* scorer, engine::Text* label) {
        Reveal reveal;
        std::string last = label->text();
        size_t copies = 0;
        // CalculateFinalScore gives the steps of the reveal and StartSequence runs them; they
        // advance with the frames stepped below.
        engine::SequenceHandle running = scorer->StartSequence(scorer->CalculateFinalScore());
        // Stops after 1800 frames, 30 s of game time, so that a reveal that never ends makes a
        // test fail and not hang.
        while (running.IsRunning() && reveal.totalFrames < 60 * 30) {
            Step(1, kDt);
            ++reveal.totalFrames;
            if (label->text() != last) {
                last = label->text();
                reveal.countUp.push_back(std::stoi(last));
                // A batch is added to totalScore before its copies fly, and the label then counts
                // up towards it. The two agree again only when the batch has landed. A landing
                // that leaves the text unchanged, such as 0 over 0, is not recorded.
                if (last == std::to_string(scorer->totalScore)) {
                    reveal.texts.push_back(last);
                    reveal.frames.push_back(reveal.totalFrames);
                    reveal.copiesBeforeChange.push_back(copies);
                }
            }
            // Taken at the end of the frame, so a landing in the next pass sees the number from
            // the frame before it and not copies made in the landing frame itself.
            copies = Copies().size();
        }
        return reveal;
    }

    /// A seed whose first draw of a bonus (0..3) is `bonus`.
    static uint64_t SeedForBonus(int bonus) {
        for (uint64_t seed = 1;; ++seed) {
            engine::Random::Seed(seed);
            if (engine::Random::Range(0, 4) == bonus) return seed;
        }
    }
};

TEST_F(ScoreHandlerTest, SwitchingTheOpponentOnDressesItAtRandomAndMakesItTransparent) {
    Build({{5, 1}, {1}, {3, 7, 9}});
    Step();
    EXPECT_TRUE(enemy->score.empty()) << "nothing is drawn while the opponent is switched off";

    // The drawing happens inside this call: the scores are read below without a step in between.
    enemy->gameObject()->SetActive(true);
    ASSERT_EQ(3u, enemy->score.size());
    for (size_t c = 0; c < 3; ++c) {
        const ItemData* item = DrawnItem(c);
        ASSERT_NE(nullptr, item) << "slot " << c << " shows an item of its own category";
        // An item counts one point less than its value, so the third category gives 2, 6 or 8.
        EXPECT_EQ(item->itemPoints - 1, enemy->score[c]) << c;
    }
    EXPECT_EQ(0, enemy->score[1]) << "an item of 1 point is worth nothing";
    EXPECT_TRUE(enemy->dressUpSp[1]->sprite()) << "but it is worn and visible";
    EXPECT_EQ(0, enemy->totalScore);
    ASSERT_EQ(4u, enemy->AllSps.size()) << "the body and the three slots, in hierarchy order";
    EXPECT_EQ(Renderer("Opponent/Body"), enemy->AllSps[0].Get());
    for (const auto& renderer : enemy->AllSps) EXPECT_EQ(0.0f, renderer->color().a);

    // The worthless slot counts for nothing and sends no copy.
    int expected = 0;
    size_t copies = 0;
    for (int value : enemy->score) {
        expected += value;
        copies += value != 0;
    }
    // Three slots fit in one batch, so one landing is expected. The total is at least 2, from the
    // third slot, so the label is sure to change and the landing is recorded.
    Reveal reveal = RunReveal(enemy, Label("Canvas/ScorePanels/EnemyTotal"));
    EXPECT_EQ(expected, enemy->totalScore);
    ASSERT_EQ(1u, reveal.texts.size());
    EXPECT_EQ(std::to_string(expected), reveal.texts[0]);
    EXPECT_EQ(copies, reveal.copiesBeforeChange[0]);
}

TEST_F(ScoreHandlerTest, EveryItemOfACategoryCanBeDrawn) {
    Build({{2, 3, 4}});
    Step();
    std::set<int> drawn;
    // Switching the opponent off and on draws again. The loop ends early once all three items have
    // been seen, and 60 seeds leave ample room for that.
    for (uint64_t seed = 1; seed <= 60 && drawn.size() < 3; ++seed) {
        engine::Random::Seed(seed);
        enemy->gameObject()->SetActive(true);
        drawn.insert(DrawnItem(0)->itemPoints);
        enemy->gameObject()->SetActive(false);
    }
    EXPECT_EQ((std::set<int>{2, 3, 4}), drawn);
}

// One row of the parameterised test: the bonus to force by seeding, and the total and number of
// flying copies expected from it.
struct BonusCase {
    int bonus;
    int total;
    size_t copies;
};

class PlayerBonusTest : public ScoreHandlerTest, public testing::WithParamInterface<BonusCase> {};

TEST_P(PlayerBonusTest, OneBonusForEveryWornSlotAndNoneForAnEmptyOne) {
    const BonusCase& c = GetParam();
    // Category 0 offers an item worth 0, category 1 one worth 6; category 2 stays empty.
    Build({{0, 4}, {6}, {2}});
    Step();
    Wear(0, 0);
    Wear(1, 0);

    // Seeded directly before scoring, because the bonus must be the first number drawn. A draw in
    // between would change it.
    engine::Random::Seed(SeedForBonus(c.bonus));
    player->calculateScore();
    EXPECT_TRUE(Find("Canvas/ScorePanels/PlayerName")->activeSelf());
    EXPECT_EQ((std::vector<int32_t>{c.bonus, 6 + c.bonus, c.bonus}), player->score);
    ASSERT_EQ(3u, player->dressUpSp.size());
    ASSERT_EQ(3u, player->dressUpItems.size());
    for (int s = 0; s < 3; ++s) EXPECT_EQ(Renderer("Player/Slot" + std::to_string(s)), player->dressUpSp[s].Get());

    Reveal reveal = RunReveal(player, Label("Canvas/ScorePanels/PlayerTotal"));
    EXPECT_EQ(c.total, player->totalScore);
    ASSERT_EQ(1u, reveal.copiesBeforeChange.size());
    EXPECT_EQ(c.copies, reveal.copiesBeforeChange[0]);
}

INSTANTIATE_TEST_SUITE_P(Bonuses, PlayerBonusTest,
                         testing::Values(BonusCase{0, 6, 1},    // the 0-point item adds nothing
                                         BonusCase{3, 12, 2}),  // both worn items gain 3
                         [](const auto& info) { return "Bonus" + std::to_string(info.param.bonus); });

TEST_F(ScoreHandlerTest, TheRevealZoomsTheCharacterToTheCentreInFrontAndBack) {
    Build({{2}, {3}});
    Step();
    enemy->gameObject()->SetActive(true);
    engine::Text* label = Label("Canvas/ScorePanels/EnemyTotal");
    // A text that no reveal would write, so it shows whether the label is touched before the first
    // batch lands.
    label->text("earlier");
    const Vector3 scale = enemy->transform().localScale();
    const Vector3 position = enemy->transform().position();
    const int bodyOrder = Renderer("Opponent/Body")->sortingOrder();

    engine::SequenceHandle running = enemy->StartSequence(enemy->CalculateFinalScore());
    Step(75, kDt);  // one frame, then most of the 1.25 s hold
    EXPECT_EQ("earlier", label->text()) << "the label is not cleared when the reveal starts";
    // The character is lifted by 15 sorting orders while it is enlarged, and the checks after the
    // end show that position, scale and order all return to what was saved above.
    EXPECT_EQ(bodyOrder + 15, Renderer("Opponent/Body")->sortingOrder());
    EXPECT_THAT(enemy->transform().position(), Near3(Vector3{0, 0, 0}, 1e-3f));
    EXPECT_THAT(enemy->transform().localScale(), Near3(scale * 1.1f, 1e-3f));
    EXPECT_TRUE(Copies().empty());

    StepUntil([&] { return !running.IsRunning(); }, 5);
    // The items of 2 and 3 points count 1 and 2, which makes 3.
    EXPECT_EQ("3", label->text());
    EXPECT_THAT(enemy->transform().position(), Near3(position, 1e-3f));
    EXPECT_THAT(enemy->transform().localScale(), Near3(scale, 1e-3f));
    EXPECT_EQ(bodyOrder, Renderer("Opponent/Body")->sortingOrder());
}

TEST_F(ScoreHandlerTest, NineSlotsRevealInBatchesOfFourFourAndOneWithTheLabelAfterEach) {
    Build({{2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}}, 60);  // values 1 to 9
    // The panels must be shown before the label's position is read, since they are laid out only
    // while active.
    Find("Canvas/ScorePanels")->SetActive(true);
    Step();
    enemy->gameObject()->SetActive(true);
    const Vector3 landing = enemy->LabelWorldPosition();
    ASSERT_GT(landing.y, 5.0f) << "the label stands near the top of the screen";
    Reveal reveal = RunReveal(enemy, Label("Canvas/ScorePanels/EnemyTotal"));
    // The batches add 1+2+3+4 = 10, then 5+6+7+8 = 26 for 36, then 9 for 45. The copies add up in
    // the same way: 4, 8 and 9.
    EXPECT_EQ((std::vector<std::string>{"10", "36", "45"}), reveal.texts);
    EXPECT_TRUE(std::is_sorted(reveal.countUp.begin(), reveal.countUp.end())) << "the label only counts up";
    EXPECT_GT(reveal.countUp.size(), 20u) << "smoothly, not in three jumps";
    EXPECT_EQ((std::vector<size_t>{4, 8, 9}), reveal.copiesBeforeChange);
    ASSERT_EQ(3u, reveal.frames.size());
    // One frame and 1.25 s of zoom, then about a second per batch.
    EXPECT_NEAR(1 + 75 + 60, reveal.frames[0], 3);
    EXPECT_NEAR(60, reveal.frames[1] - reveal.frames[0], 2);
    EXPECT_NEAR(60, reveal.frames[2] - reveal.frames[1], 2);
    EXPECT_NEAR(reveal.frames[2] + 61, reveal.totalFrames, 3) << "then one frame and 1 s of zoom back";
    // The copies stay where they landed after the reveal, which lets the target be checked at the
    // end.
    for (engine::GameObject* copy : Copies()) EXPECT_THAT(copy->transform().position(), Near3(landing, 1e-4f));
}

TEST_F(ScoreHandlerTest, OnlyCountingSlotsSendCopiesAndPulse) {
    Build({{1}, {6}, {1}, {8}});  // values 0, 5, 0, 7
    Step();
    enemy->gameObject()->SetActive(true);

    engine::SequenceHandle running = enemy->StartSequence(enemy->CalculateFinalScore());
    // The first copies appear in the frame in which the batch starts, so this stops at the
    // beginning of the flight.
    StepUntil([] { return !Copies().empty(); }, 5);
    EXPECT_EQ(2u, Copies().size());
    EXPECT_EQ(12, enemy->totalScore) << "the whole batch counts before its copies fly";

    // A third of a second later the pulse is under way: the slots worth 5 and 7 are enlarged,
    // while those worth 0 keep a scale of exactly 1.
    Step(20, kDt);
    for (int s : {1, 3}) EXPECT_GT(Find("Opponent/Slot" + std::to_string(s))->transform().localScale().x, 1.01f) << s;
    for (int s : {0, 2}) EXPECT_EQ(1.0f, Find("Opponent/Slot" + std::to_string(s))->transform().localScale().x) << s;

    StepUntil([&] { return !running.IsRunning(); }, 5);
    for (int s = 0; s < 4; ++s)
        EXPECT_THAT(Find("Opponent/Slot" + std::to_string(s))->transform().localScale(), Near3(Vector3{1, 1, 1}, 1e-4f)) << s;
}

TEST_F(ScoreHandlerTest, CopiesStartOnTheirOwnSlots) {
    Build({{1}, {6}, {1}, {8}});
    Step();
    enemy->gameObject()->SetActive(true);
    // Spreads the slots so that no two share a place: slot 1 goes to (-0.5, 2) and slot 3 to (1.5,
    // 6). A copy made on the wrong slot would then be noticed.
    for (int s = 0; s < 4; ++s) Find("Opponent/Slot" + std::to_string(s))->transform().localPosition({-1.5f + s, 2.0f * s, 0});
    // A flat curve keeps the copies where they were made until they land.
    enemy->movementCurve = engine::AnimationCurve::Constant(0, 1, 0);

    enemy->StartSequence(enemy->CalculateFinalScore());
    StepUntil([] { return !Copies().empty(); }, 5);
    std::vector<engine::GameObject*> copies = Copies();
    ASSERT_EQ(2u, copies.size());
    Step(10, kDt);
    // Compared in world space, because the opponent is zoomed and moved at this point and the
    // slots' local positions no longer match the screen.
    EXPECT_THAT(copies[0]->transform().position(), Near3(Renderer("Opponent/Slot1")->transform().position(), 1e-4f));
    EXPECT_THAT(copies[1]->transform().position(), Near3(Renderer("Opponent/Slot3")->transform().position(), 1e-4f));
}

TEST_F(ScoreHandlerTest, ARevealOfNoSlotsZoomsInAndBackAndNeverWritesTheLabel) {
    Build({{4}});
    Step();
    engine::Text* label = Label("Canvas/ScorePanels/PlayerTotal");
    label->text("untouched");
    const Vector3 position = player->transform().position();
    Reveal reveal = RunReveal(player, label);  // the player was never scored: no entries
    EXPECT_TRUE(reveal.texts.empty());
    EXPECT_EQ("untouched", label->text());
    // The zooms still take their time: 75 frames in, 60 back and 3 single frames make 138, with no
    // batch between them.
    EXPECT_NEAR(1 + 75 + 1 + 60 + 1, reveal.totalFrames, 3);
    EXPECT_THAT(player->transform().position(), Near3(position, 1e-3f));
    EXPECT_TRUE(Copies().empty());
}

// Five slots make two batches, of four and one. Each keeps its full second although nothing flies,
// so the length of a reveal does not depend on what was worn.
TEST_F(ScoreHandlerTest, APlayerWearingNothingTakesAFullSecondPerBatchAndShowsZero) {
    Build({{4}, {5}, {6}, {7}, {8}});
    Step();
    player->calculateScore();
    ASSERT_EQ(5u, player->score.size());
    Reveal reveal = RunReveal(player, Label("Canvas/ScorePanels/PlayerTotal"));
    EXPECT_EQ(0, player->totalScore);
    EXPECT_TRUE(Copies().empty());
    // "0" replaces "0": the label is written but looks the same, so time the whole reveal.
    EXPECT_NEAR(1 + 75 + 2 * 60 + 1 + 60 + 1, reveal.totalFrames, 4);
    EXPECT_EQ("0", Label("Canvas/ScorePanels/PlayerTotal")->text());
}

TEST_F(ScoreHandlerTest, TheFadeInBringsEveryRendererToOpaqueOverItsDuration) {
    Build({{3}, {4}});
    Step();
    enemy->gameObject()->SetActive(true);
    // Starts this slot half opaque and tinted, to tell a fade that begins at the current alpha
    // from one that begins at 0.
    Renderer("Opponent/Slot1")->color({1, 0.5f, 0.5f, 0.5f});
    engine::SequenceHandle fade = enemy->StartSequence(enemy->FadeInSprites(1.5f));
    Step(44, kDt);  // with the start frame: 0.75 s
    // 45 frames are 0.75 s, half of the 1.5 s. The body goes from 0 to 0.5, and the slot covers
    // half of the way from 0.5 to 1, which is 0.75.
    EXPECT_NEAR(0.5f, Renderer("Opponent/Body")->color().a, 0.02f);
    EXPECT_NEAR(0.75f, Renderer("Opponent/Slot1")->color().a, 0.02f) << "from its own starting alpha";
    EXPECT_EQ(0.5f, Renderer("Opponent/Slot1")->color().g) << "the colour is kept";
    StepUntil([&] { return !fade.IsRunning(); }, 3);
    for (const auto& renderer : enemy->AllSps) EXPECT_EQ(1.0f, renderer->color().a);
}

// The pose expected for one verdict, seen from the opponent: isWon is true when the opponent
// itself has won. The shift is relative to the sorting order before the verdict.
struct PoseCase {
    bool isWon;
    float scale;
    Vector3 position;
    int orderShift;
};

class PoseTest : public ScoreHandlerTest, public testing::WithParamInterface<PoseCase> {};

TEST_P(PoseTest, TheOpponentTakesItsPoseAfterTheVerdict) {
    const PoseCase& c = GetParam();
    Build({{3}});
    Step();
    enemy->gameObject()->SetActive(true);
    enemy->calculateScore();  // shows its name plate, and nothing else for the opponent
    EXPECT_TRUE(enemy->score.size() == 1 && Find("Canvas/ScorePanels/EnemyName")->activeSelf());
    // Read before the verdict, because the order changes at once inside WinSituation, while scale
    // and position take about a second.
    const int order = Renderer("Opponent/Slot0")->sortingOrder();

    enemy->WinSituation(c.isWon);
    EXPECT_FALSE(Find("Canvas/ScorePanels/EnemyName")->activeSelf());
    EXPECT_EQ(order + c.orderShift, Renderer("Opponent/Slot0")->sortingOrder());
    Step(70, kDt);
    // The opponent's own scale is 0.85 in x and y and 1 in z, and the pose multiplies all three:
    // winning gives 0.935, 0.935 and 1.1.
    EXPECT_THAT(enemy->transform().localScale(), Near3(Vector3{0.85f * c.scale, 0.85f * c.scale, c.scale}, 1e-3f));
    EXPECT_THAT(enemy->transform().position(), Near3(c.position, 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(Verdicts, PoseTest,
                         testing::Values(PoseCase{true, 1.1f, {0, 0, 0}, 50}, PoseCase{false, 0.9f, {1.75f, -0.35f, 0}, -2}),
                         [](const auto& info) { return info.param.isWon ? std::string("Won") : std::string("Lost"); });

TEST_F(ScoreHandlerTest, TheLabelsPositionIsCarriedFromTheCanvasIntoTheWorld) {
    Build({{3}});
    Find("Canvas/ScorePanels")->SetActive(true);  // laid out only while shown, as in the reveal
    Step();
    // The label stands at canvas (810, 1660); the camera shows 8 units over 960 pixels.
    EXPECT_THAT(enemy->LabelWorldPosition(), Near3(Vector3{2.25f, 700.0f / 120.0f, 0}, 1e-3f));
}

TEST_F(ScoreHandlerTest, ACopyRemovesItselfThreeSecondsAfterItStarts) {
    Build({{3}});
    engine::GameObject* copy = engine::Runtime::ActiveScene()->CreateObject("Landed");
    EXPECT_EQ(3.0f, copy->AddComponent<ItemDestroyer>()->destroyDelay);
    // A Ref turns false once its object is destroyed, so it can be tested safely when a plain
    // pointer would dangle.
    engine::Ref<engine::GameObject> ref(copy);
    Step(1, kDt);  // it starts here
    // Three seconds are 180 frames. With the starting frame 179 have now passed and the object
    // must still exist; two more make 181 and it must be gone.
    Step(178, kDt);
    EXPECT_TRUE(ref);
    Step(2, kDt);
    EXPECT_FALSE(ref);
}

}  // namespace
