#include "game/battle/UIHandler.h"

#include "engine/data/TypeBuilder.h"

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

void UIHandler::Start() {
    setBtnsListner();
    gamePlayEvent = "";
}

void UIHandler::setBtnsListner() {
    if (!previewBtn) return;
    previewBtn->onClick.RemoveAllListeners();
    previewBtn->onClick.AddListener([this] { previewCode(); });
}

void UIHandler::changeMakeUpButton(int methodCount) {
    if (downGrid) downGrid->SetActive(false);
    const bool dressPage = methodCount % 2 != 0;
    if (makeUpBtn) makeUpBtn->SetActive(dressPage);
    if (dressUpBtn) dressUpBtn->SetActive(!dressPage);
    if (characterAnim) characterAnim->Play(dressPage ? "CharacterMove2" : "CharacterMove1");
}

ENGINE_REGISTER_TYPE(UIHandler);
