#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/state/RoundState.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The gameplay scene's interface controller: it wires the preview button, swaps the dress and
/// make-up toggle faces for the round controller, and runs the result sequence when the player
/// asks for the result.
class UIHandler : public engine::Singleton<UIHandler> {
public:
    /// Raised once when the player has won, right after the win panel is shown.
    static inline engine::Event<> OnGameWin;
    /// Raised once when the player has lost, right after the lose panel is shown.
    static inline engine::Event<> OnGameLose;
    /// Gems the finished round pays: the reward of RoundState's result, set at the verdict and
    /// never reset between rounds.
    static inline int32_t& totalReward = RoundState::Current().result.reward;
    /// The analytics event that closing the result panel logs; "" whenever a round starts (kept
    /// in RoundState).
    static inline std::string& gamePlayEvent = RoundState::Current().gamePlayEvent;

    /// The toggle face that switches to the make-up page.
    engine::Ref<engine::GameObject> makeUpBtn;
    /// The toggle face that switches back to the dress page.
    engine::Ref<engine::GameObject> dressUpBtn;
    /// The item grid panel; hidden on every page switch, shown when a category opens.
    engine::Ref<engine::GameObject> downGrid;
    /// The score panels, shown only during the reveal.
    engine::Ref<engine::GameObject> scorePanels;
    engine::Ref<engine::GameObject> winPanel;
    engine::Ref<engine::GameObject> LosePanel;
    /// The player character's animator (states CharacterMove1, CharacterMove2, CharMoveFinal,
    /// Win, Lose).
    engine::Ref<engine::Animator> characterAnim;
    /// Everything the player uses while dressing.
    engine::Ref<engine::CanvasGroup> gameplayUI;
    /// Asks for the result.
    engine::Ref<engine::Button> previewBtn;
    /// The category button strip.
    engine::Ref<engine::ScrollRect> btnsScroll;

    /// The remaining alpha of the gameplay interface while it fades out.
    float T = 0;

    UIHandler();
    static void Describe(engine::TypeBuilder<UIHandler>& t);

    void Start() override;

    /// Makes previewCode the preview button's only code-added click listener.
    void setBtnsListner();
    /// After a page switch with the new counter `methodCount`: hides the grid; odd (dress page)
    /// shows makeUpBtn and plays CharacterMove2, even (make-up page) shows dressUpBtn and plays
    /// CharacterMove1.
    void changeMakeUpButton(int methodCount);
    /// The preview button's click: ends dressing and (re)starts the result sequence.
    void previewCode();
    /// The result sequence: fade, opponent, reveals, verdict, result panel.
    engine::Task previewResult();

private:
    engine::Connection previewListener_;
};
