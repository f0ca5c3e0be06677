// Stand-in for the result sequence until its own file lands: pressing the preview button only
// closes the dressing phase.
#include "engine/core/Log.h"
#include "game/battle/UIHandler.h"
#include "game/wardrobe/GameManager.h"

void UIHandler::previewCode() {
    if (GameManager* manager = GameManager::Instance()) manager->PreviewResult();
    StopAllSequences();
    StartSequence(previewResult());
}

engine::Task UIHandler::previewResult() {
    engine::Log::Debug("UIHandler: the result sequence is not built yet");
    co_return;
}
