// The result half of UIHandler: the preview button's handler and the result sequence, from the
// interface fade to the result panel.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/RoundReward.h"
#include "game/battle/ScoreHandler.h"
#include "game/battle/UIHandler.h"
#include "game/services/LogEvent.h"
#include "game/services/SoundsManager.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/state/RoundResult.h"
#include "game/state/RoundState.h"
#include "game/wardrobe/GameManager.h"

namespace {

constexpr float kInterfaceFadeSpeed = 2;
constexpr float kOpponentFadeSeconds = 1.5f;
constexpr float kAfterRevealSeconds = 1;
constexpr float kBeforePanelSeconds = 2;
constexpr float kWinDrawMin = 2.0f;
constexpr float kWinDrawMax = 5.0f;
constexpr int kLoseRewardMin = 10;
constexpr int kLoseRewardMaxExclusive = 25;

std::string RoundEvent(const char* suffix) { return "R" + std::to_string(PlayerPrefsManager::TotalGames()) + suffix; }

void PlaySound(soundType sound) {
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->PlayTheSound(sound, false);
}

}  // namespace

void UIHandler::previewCode() {
    if (GameManager* manager = GameManager::Instance()) manager->PreviewResult();
    StopAllSequences();
    StartSequence(previewResult());
    LogEvent(RoundEvent("Submit_button"));
}

engine::Task UIHandler::previewResult() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->playerScore || !manager->enemyScore) {
        engine::Log::Error("UIHandler: the result needs a GameManager with playerScore and enemyScore");
        co_return;
    }
    engine::Ref<ScoreHandler> player(dynamic_cast<ScoreHandler*>(manager->playerScore.Get()));
    engine::Ref<ScoreHandler> enemy(dynamic_cast<ScoreHandler*>(manager->enemyScore.Get()));

    if (characterAnim) {
        if (manager->methodInvocationCount % 2 == 0) {
            characterAnim->Play("CharacterMove2");
            co_await engine::Wait(characterAnim->GetCurrentClipLength());
        }
        if (characterAnim) characterAnim->Play("CharMoveFinal");
    }

    T = 1;
    do {
        T -= kInterfaceFadeSpeed * engine::Time::deltaTime();
        if (gameplayUI) gameplayUI->alpha(T);
        co_await engine::NextFrame();
    } while (T >= 0);

    if (gameplayUI) {
        gameplayUI->interactable(false);
        gameplayUI->blocksRaycasts(false);
    }
    if (!player || !enemy) co_return;
    // Switching the opponent on dresses it and makes it transparent in the same call.
    enemy->gameObject()->SetActive(true);
    player->calculateScore();
    // The outcome is fixed here, before anything is revealed; what follows only shows it.
    RoundState& round = RoundState::Current();
    round.result = RoundResult::Decide(player->SlotPoints(), enemy->SlotPoints());
    engine::SequenceHandle fade = enemy->StartSequence(enemy->FadeInSprites(kOpponentFadeSeconds));
    co_await engine::WaitFor(fade);

    LogEvent(RoundEvent("Battle_Ended"));
    GameManager::callBackEvents();
    if (scorePanels) scorePanels->SetActive(true);
    if (characterAnim) characterAnim->SetEnabled(false);

    if (!enemy) co_return;
    engine::SequenceHandle enemyReveal = enemy->StartSequence(enemy->RevealTotal(round.result.enemySlots));
    co_await engine::WaitFor(enemyReveal);
    if (!player) co_return;
    engine::SequenceHandle playerReveal = player->StartSequence(player->RevealTotal(round.result.playerSlots));
    co_await engine::WaitFor(playerReveal);

    co_await engine::Wait(kAfterRevealSeconds);

    if (characterAnim) characterAnim->SetEnabled(true);

    // The reward is drawn here rather than with the outcome so that the game's random draws keep
    // their order (the reveal's effects draw too). The whole round is stored at once, before
    // anything is said about it: a kill from here on loses none of it.
    const bool won = round.result.won;
    round.result.reward = won ? WinReward(engine::Random::Range(kWinDrawMin, kWinDrawMax))
                              : engine::Random::Range(kLoseRewardMin, kLoseRewardMaxExclusive);
    PlayerPrefsManager::RecordRound(round.result);
    round.gemsPaid = round.result.reward;

    if (!player || !enemy) co_return;
    if (won) {
        LogEvent("Battle_win");
        if (characterAnim) characterAnim->Play("Win");
        gamePlayEvent = "Win Replayed";
        if (player->nameCanvas) player->nameCanvas->SetActive(false);
        PlaySound(soundType::win);
        enemy->WinSituation(false);
    } else {
        LogEvent("Battle_lose");
        if (characterAnim) characterAnim->Play("Lose");
        gamePlayEvent = "Lose Replayed";
        PlaySound(soundType::lose);
        enemy->WinSituation(true);
    }

    co_await engine::Wait(kBeforePanelSeconds);

    // The totals stay in view through the verdict; the result panel repeats them.
    if (scorePanels) scorePanels->SetActive(false);
    if (won) {
        if (winPanel) winPanel->SetActive(true);
        PlaySound(soundType::fanfare);
        OnGameWin.Raise();
    } else {
        if (LosePanel) LosePanel->SetActive(true);
        OnGameLose.Raise();
    }
}
