/*
 * Keeps the gameplay screen in step with the wardrobe by subscribing to its broadcasts in the
 * constructor, and hands preview clicks to previewCode once Start has run. Each widget reference
 * is checked before use, so a scene that leaves one out loses just that effect.
 */
#include "game/battle/UIHandler.h"

#include "engine/data/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/services/ParticleManager.h"
#include "game/wardrobe/GameManager.h"
#include "game/wardrobe/WardrobeEvents.h"

void UIHandler::Describe(engine::TypeBuilder<UIHandler>& t) {
    t.Field("makeUpBtn", &UIHandler::makeUpBtn)
        .Field("dressUpBtn", &UIHandler::dressUpBtn)
        .Field("downGrid", &UIHandler::downGrid)
        .Field("scorePanels", &UIHandler::scorePanels)
        .Field("winPanel", &UIHandler::winPanel)
        .Field("LosePanel", &UIHandler::LosePanel)
        .Field("characterAnim", &UIHandler::characterAnim)
        .Field("gameplayUI", &UIHandler::gameplayUI)
        .Field("previewBtn", &UIHandler::previewBtn)
        .Field("btnsScroll", &UIHandler::btnsScroll)
        .Method("setBtnsListner", &UIHandler::setBtnsListner)
        .Method("changeMakeUpButton", &UIHandler::changeMakeUpButton)
        .Method("previewCode", &UIHandler::previewCode);
}

UIHandler::UIHandler() {
    // The wardrobe does not know this screen: it broadcasts, and the screen follows.
    Listen(WardrobeEvents::onCategoryTapped.Subscribe([this] {
        if (downGrid) downGrid->SetActive(true);
    }));
    Listen(WardrobeEvents::onPageSwitching.Subscribe([this] {
        // Puts the strip back at its origin, so the new page does not inherit the old page's
        // scroll offset.
        if (btnsScroll && btnsScroll->content()) btnsScroll->content()->anchoredPosition({0, 0});
    }));
    Listen(WardrobeEvents::onPageSwitched.Subscribe(this, &UIHandler::changeMakeUpButton));
}

void UIHandler::Start() {
    // The round controller clears the result event with the rest of the round state.
    setBtnsListner();
}

void UIHandler::setBtnsListner() {
    if (!previewBtn) return;
    // Clearing first keeps a repeated call from stacking listeners, which would run previewCode
    // twice per click.
    previewBtn->onClick.RemoveAllListeners();
    previewListener_ = previewBtn->onClick.AddListener([this] { previewCode(); });
}

void UIHandler::changeMakeUpButton(int methodCount) {
    if (downGrid) downGrid->SetActive(false);
    // Sparkles belong to the page they were made on; they would float off the zooming character.
    if (GameManager* manager = GameManager::Instance())
        if (ParticleManager* particles = manager->particleManager.Get()) particles->ClearAll();
    // Parity picks the page: 3 gives the dress page, 4 the make-up page. Comparing with 0 instead
    // of 1 keeps negative odd counters odd, since -3 % 2 is -1.
    const bool dressPage = methodCount % 2 != 0;
    if (makeUpBtn) makeUpBtn->SetActive(dressPage);
    if (dressUpBtn) dressUpBtn->SetActive(!dressPage);
    if (characterAnim) characterAnim->Play(dressPage ? "CharacterMove2" : "CharacterMove1");
}
