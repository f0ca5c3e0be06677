/*
 * Drives a round from the press of the submit button to the result panel and checks what is
 * logged, stored, played and shown on the way. A test builds item categories with chosen points,
 * may dress the player, starts the sequence and steps frames until a condition holds. The sequence
 * fades the interface out, switches the opponent on, reveals both scores, gives the verdict and
 * opens a panel. The points are chosen so that the winner does not depend on the random draws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "game/battle/BattleFixture.h"
#include "game/battle/RoundReward.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/state/RoundState.h"

namespace {

using testing::ElementsAre;

class ResultSequenceTest : public BattleFixture {
protected:
    /// The player wears item `item` of every category.
    void WearAll(int categories, int item = 0) {
        for (int c = 0; c < categories; ++c) Wear(c, item);
    }
    // Either panel ends the sequence, so a test that expects one outcome still stops on the other
    // and fails on its own checks instead of running into the time limit.
    bool Finished() const { return Find("Canvas/WinPanel")->activeSelf() || Find("Canvas/LosePanel")->activeSelf(); }
    // The limit is in seconds of game time, far more than a round of these sizes takes.
    void RunToThePanel() { StepUntil([this] { return Finished(); }, 40); }
    engine::Animator* Pose() const { return ui->characterAnim.Get(); }
};

TEST_F(ResultSequenceTest, AWinLogsCountsPaysAndShowsTheWinPanelThenRaisesOnGameWin) {
    // A count other than zero shows which value the event names use: both R4 names carry the count
    // from before this round, although it has risen to 5 by the end.
    PlayerPrefsManager::TotalGames(4);
    // The opponent can only draw worthless items; the player's outfit scores.
    Build({{1}, {1}, {1}});
    Step();
    WearAll(3);

    bool panelShownAtRaise = false;
    int wins = 0, losses = 0;
    auto listening1 = UIHandler::OnGameWin.Subscribe([&] {
        ++wins;
        // Sampled inside the callback, because once the sequence has finished the panel is shown
        // either way and the order could no longer be told.
        panelShownAtRaise = Find("Canvas/WinPanel")->activeSelf();
    });
    auto listening2 = UIHandler::OnGameLose.Subscribe([&] { ++losses; });

    ui->previewBtn->onClick.Invoke();
    EXPECT_THAT(EventsLogged(), ElementsAre("R4Submit_button"));
    RunToThePanel();

    EXPECT_EQ(0, enemy->totalScore);
    EXPECT_GT(player->totalScore, 0) << "three worn items of 1 point, plus the bonus";
    EXPECT_THAT(EventsLogged(), ElementsAre("R4Submit_button", "R4Battle_Ended", "Battle_win"));
    EXPECT_EQ(5, PlayerPrefsManager::TotalGames());
    // The whole round was stored at the verdict: the win's trophy and the base gems with it.
    EXPECT_EQ(1, PlayerPrefsManager::trophiesCount());
    EXPECT_EQ(1, PlayerPrefsManager::currentTrophies());
    EXPECT_EQ(1, PlayerPrefsManager::TotalWins());
    EXPECT_EQ(UIHandler::totalReward, PlayerPrefsManager::gemsCount());
    EXPECT_EQ("Win Replayed", UIHandler::gamePlayEvent);
    EXPECT_THAT(SoundsPlayed(), ElementsAre("Sounds/win", "Sounds/fanfare")) << "the fanfare greets the win panel";
    // The reward comes from a random draw, so only membership can be checked: 50 gems times a
    // whole number from 2 to 5.
    EXPECT_THAT((std::set<int>{100, 150, 200, 250}), testing::Contains(UIHandler::totalReward));
    EXPECT_EQ("Win", Pose()->CurrentStateName());
    EXPECT_TRUE(Pose()->enabled());
    EXPECT_FALSE(Find("Canvas/ScorePanels")->activeSelf());
    EXPECT_FALSE(Find("Canvas/ScorePanels/PlayerName")->activeSelf()) << "the winner's name plate is hidden";
    EXPECT_FALSE(Find("Canvas/ScorePanels/EnemyName")->activeSelf());
    EXPECT_FALSE(Find("Canvas/LosePanel")->activeSelf());
    EXPECT_EQ(1, wins);
    EXPECT_EQ(0, losses);
    EXPECT_TRUE(panelShownAtRaise) << "the panel is shown before the event is raised";
    // 70 frames are a little over a second, enough for the pose to finish moving. The opponent
    // starts at scale 0.85 and ends at 0.85 * 0.9 = 0.765.
    Step(70, kDt);
    EXPECT_NEAR(0.85f * 0.9f, enemy->transform().localScale().x, 1e-3f) << "the opponent takes its losing pose";
}

TEST_F(ResultSequenceTest, TheOutcomeIsFixedBeforeTheRevealWhichOnlyShowsIt) {
    // The opponent's slot counts an item's points minus one, so its best draw is 0 + 5 + 8 = 13.
    // The player wears the 6 and the 9, which make 15 before the bonus, so it wins with any draw.
    Build({{1, 1}, {4, 6}, {9}});
    Step();
    Wear(1, 1);
    Wear(2, 0);
    ui->previewCode();
    // The score panels appear after the opponent is dressed and before the first reveal, which is
    // the moment when the result exists but no total has been counted yet.
    StepUntil([] { return Find("Canvas/ScorePanels")->activeSelf(); }, 10);
    // Copied here so that the totals at the end are compared with what was decided before the
    // reveal, even if the round state changes meanwhile.
    const RoundResult result = RoundState::Current().result;
    EXPECT_EQ(0, player->totalScore) << "nothing revealed yet";
    ASSERT_EQ(player->SlotPoints(), result.playerSlots);
    ASSERT_EQ(enemy->SlotPoints(), result.enemySlots);
    EXPECT_EQ(0, result.enemySlots[0]) << "an item worth 1 adds nothing for the opponent";
    EXPECT_TRUE(result.won) << "the opponent scores 13 at most, the player 15 and the bonus";

    RunToThePanel();
    EXPECT_EQ(result.playerTotal, player->totalScore);
    EXPECT_EQ(result.enemyTotal, enemy->totalScore);
    EXPECT_EQ(std::to_string(result.playerTotal), Label("Canvas/ScorePanels/PlayerTotal")->text());
    EXPECT_TRUE(Find("Canvas/WinPanel")->activeSelf());
}

// A win needs strictly more points than the opponent: 0 against 0 takes the losing path, with its
// own event, sound, reward range and panel.
TEST_F(ResultSequenceTest, EqualTotalsLose) {
    // Nobody scores: the player wears nothing and the opponent draws only worthless items.
    Build({{1}, {1}});
    Step();
    int losses = 0;
    auto listening3 = UIHandler::OnGameLose.Subscribe([&] { ++losses; });

    ui->previewCode();
    RunToThePanel();

    EXPECT_EQ(0, player->totalScore);
    EXPECT_EQ(0, enemy->totalScore);
    EXPECT_THAT(EventsLogged(), ElementsAre("R0Submit_button", "R0Battle_Ended", "Battle_lose"));
    EXPECT_EQ(1, PlayerPrefsManager::TotalGames());
    EXPECT_EQ(0, PlayerPrefsManager::TotalWins());
    EXPECT_EQ(UIHandler::totalReward, PlayerPrefsManager::gemsCount()) << "a loss's gems are stored with it";
    EXPECT_EQ("Lose Replayed", UIHandler::gamePlayEvent);
    EXPECT_THAT(SoundsPlayed(), ElementsAre("Sounds/lose"));
    EXPECT_GE(UIHandler::totalReward, 10);
    EXPECT_LE(UIHandler::totalReward, 24);
    EXPECT_EQ("Lose", Pose()->CurrentStateName());
    EXPECT_TRUE(Find("Canvas/LosePanel")->activeSelf());
    EXPECT_FALSE(Find("Canvas/WinPanel")->activeSelf());
    EXPECT_TRUE(Find("Canvas/ScorePanels/PlayerName")->activeSelf()) << "a loser keeps its name plate";
    EXPECT_EQ(1, losses);
    // The opponent's winning pose grows it from 0.85 to 0.85 * 1.1 = 0.935 and puts it in the
    // middle, at x = 0.
    Step(70, kDt);
    EXPECT_NEAR(0.85f * 1.1f, enemy->transform().localScale().x, 1e-3f) << "the opponent takes its winning pose";
    EXPECT_NEAR(0.0f, enemy->transform().position().x, 1e-3f);
}

// Covers a verdict raised with nobody listening: the panel must not depend on a subscriber.
TEST_F(ResultSequenceTest, AVerdictWithoutSubscribersStillShowsThePanelAndEveryRoundCountsOnce) {
    Build({{1}});
    Step();
    ui->previewCode();
    RunToThePanel();
    EXPECT_TRUE(Find("Canvas/LosePanel")->activeSelf());
    EXPECT_EQ(1, PlayerPrefsManager::TotalGames());
    // Five more seconds of frames, so a step that ran again late would raise the count to 2.
    Step(300, kDt);
    EXPECT_EQ(1, PlayerPrefsManager::TotalGames()) << "nothing counts after the panel";
}

// Walks through the sequence phase by phase. StepUntil returns the frames it took, so each phase
// is measured from the end of the one before, at 60 frames a second, with a few frames of slack
// for the hand-over between steps.
TEST_F(ResultSequenceTest, TheStepsFollowEachOtherAtTheirTimes) {
    // One category makes one batch for each character, which keeps the reveal time easy to work
    // out.
    Build({{3}});
    Step();
    ui->previewCode();
    // Dress mode: the fade starts in the frame of the press.
    EXPECT_LT(Interface()->alpha(), 1.0f);
    EXPECT_EQ("CharMoveFinal", Pose()->CurrentStateName());
    EXPECT_FALSE(enemy->gameObject()->activeSelf());

    // About half a second of fade, then the opponent switches on, dressed and transparent.
    const int fadeFrames = StepUntil([&] { return enemy->gameObject()->activeSelf(); }, 2);
    EXPECT_NEAR(30, fadeFrames, 2);
    EXPECT_FALSE(Interface()->interactable());
    EXPECT_FALSE(Interface()->blocksRaycasts());
    EXPECT_EQ(1u, player->score.size()) << "the player is scored in the same frame";
    EXPECT_LT(Renderer("Opponent/Body")->color().a, 0.02f) << "transparent, and one frame into its fade-in";
    EXPECT_FALSE(Find("Canvas/ScorePanels")->activeSelf());

    // 1.5 s of fade-in, then the score panels show and the pose animator stops.
    const int fadeInFrames = StepUntil([&] { return Find("Canvas/ScorePanels")->activeSelf(); }, 3);
    // 1.5 s are 90 frames, and one more is spent on starting the next step.
    EXPECT_NEAR(91, fadeInFrames, 3);
    EXPECT_EQ(1.0f, Renderer("Opponent/Body")->color().a);
    EXPECT_FALSE(Pose()->enabled());
    EXPECT_EQ(0, PlayerPrefsManager::TotalGames());

    // Two reveals of one batch each, 1 s, then the verdict; 2 s later the panel.
    const int revealFrames = StepUntil([&] { return PlayerPrefsManager::TotalGames() == 1; }, 20);
    EXPECT_NEAR(2 * (1 + 75 + 1 + 60 + 1 + 60 + 1) + 60, revealFrames, 8);
    EXPECT_TRUE(Find("Canvas/ScorePanels")->activeSelf()) << "the totals stay up through the verdict";
    EXPECT_TRUE(Pose()->enabled());
    const int verdictFrames = StepUntil([this] { return Finished(); }, 5);
    EXPECT_NEAR(120, verdictFrames, 2);
    EXPECT_FALSE(Find("Canvas/ScorePanels")->activeSelf()) << "until the result panel opens";
}

// Pressing again must replace the running sequence. If both ran on, the characters would be scored
// twice and the round counted twice.
TEST_F(ResultSequenceTest, APressDuringTheFadeRestartsItAndTheRoundIsScoredOnce) {
    Build({{3}, {4}});
    Step();
    WearAll(2);
    ui->previewCode();
    // 15 frames are half of the 30-frame fade, so the alpha stands near 0.5.
    Step(15, kDt);
    const float halfway = Interface()->alpha();
    EXPECT_LT(halfway, 0.6f);

    ui->previewCode();
    EXPECT_GT(Interface()->alpha(), 0.9f) << "the fade starts again from 1";
    RunToThePanel();

    EXPECT_EQ(2u, player->score.size()) << "scored once";
    EXPECT_EQ(2u, enemy->score.size());
    EXPECT_EQ(1, PlayerPrefsManager::TotalGames());
    EXPECT_THAT(EventsLogged(), testing::IsSupersetOf({"R0Submit_button", "R0Battle_Ended"}));
    // The matcher above only proves that both names occur. The counts show that each press is
    // logged while the round ends once.
    std::vector<std::string> events = EventsLogged();
    EXPECT_EQ(2, std::count(events.begin(), events.end(), "R0Submit_button"));
    EXPECT_EQ(1, std::count(events.begin(), events.end(), "R0Battle_Ended"));
}

TEST_F(ResultSequenceTest, InMakeUpModeTheFadeWaitsForTheReturnAnimation) {
    Build({{3}});
    Step();
    // This count is what selects the path with the return animation, played as CharacterMove2
    // before CharMoveFinal.
    manager->methodInvocationCount = 2;
    ui->previewCode();
    EXPECT_EQ("CharacterMove2", Pose()->CurrentStateName());
    EXPECT_EQ(1.0f, Interface()->alpha());

    // Starts at 0 so that the check for 1 below fails unless at least one frame of the return was
    // really observed.
    float alphaBefore = 0;
    const int waited = StepUntil(
        [&] {
            // Returns before alphaBefore is written, so it keeps the alpha of the last frame of
            // the return and not that of the first frame of the fade.
            if (Pose()->CurrentStateName() == "CharMoveFinal") return true;
            alphaBefore = Interface()->alpha();
            return false;
        },
        2);
    EXPECT_NEAR(kReturnSeconds * 60, waited, 2);
    EXPECT_EQ(1.0f, alphaBefore) << "nothing fades during the return";
    EXPECT_LT(Interface()->alpha(), 1.0f) << "the fade begins in the frame the return ends";
}

// The draw is rounded to a whole number first and then multiplied by 50. Exact halves go to the
// even neighbour: 2.5 becomes 2 and pays 100, 3.5 becomes 4 and pays 200, 4.5 becomes 4 and pays
// 200. Rounding halves up would pay 150 for 2.5 and 250 for 4.5.
TEST(ResultReward, AWinPaysFiftyTimesTheDrawRoundedHalfToEven) {
    struct Draw {
        float w;
        int gems;
    };
    for (const Draw& d : {Draw{2.0f, 100}, Draw{2.49f, 100}, Draw{2.5f, 100}, Draw{2.51f, 150}, Draw{3.0f, 150},
                          Draw{3.5f, 200}, Draw{3.99f, 200}, Draw{4.5f, 200}, Draw{4.51f, 250}, Draw{5.0f, 250}})
        EXPECT_EQ(d.gems, WinReward(d.w)) << d.w;
}

TEST_F(ResultSequenceTest, ALossPaysTenToTwentyFourAndTheRewardStaysUntilTheNextVerdict) {
    EXPECT_EQ(0, UIHandler::totalReward);
    std::set<int> rewards;
    // Six seeds sample the random reward. The set drops repeats, so two seeds giving the same
    // reward do no harm.
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        Build({{1}});
        engine::Random::Seed(seed);
        Step();
        ui->previewCode();
        RunToThePanel();
        rewards.insert(UIHandler::totalReward);
        Step(120, kDt);
        const int kept = UIHandler::totalReward;
        // Tears the scene down before the next round is built. The reward is static and must
        // survive this, since it is still needed after the scene is gone.
        engine::Runtime::Reset();
        EXPECT_EQ(kept, UIHandler::totalReward) << "it outlives the scene";
    }
    for (int reward : rewards) {
        EXPECT_GE(reward, 10);
        EXPECT_LE(reward, 24);
    }
}

}  // namespace
