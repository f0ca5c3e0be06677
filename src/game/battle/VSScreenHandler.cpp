/*
 * Publishes five fields to the type builder under their own names and registers the type; Start
 * does nothing, and ActivatePlayer ends without waiting on anything.
 */
#include "game/battle/VSScreenHandler.h"

#include "engine/data/TypeBuilder.h"

void VSScreenHandler::Describe(engine::TypeBuilder<VSScreenHandler>& t) {
    t.Field("playerName", &VSScreenHandler::playerName)
        .Field("enemyName", &VSScreenHandler::enemyName)
        .Field("VsText", &VSScreenHandler::VsText)
        .Field("vs1", &VSScreenHandler::vs1)
        .Field("vs2", &VSScreenHandler::vs2);
}

void VSScreenHandler::Start() {}
engine::Task VSScreenHandler::ActivatePlayer() { co_return; }

ENGINE_REGISTER_TYPE(VSScreenHandler);
