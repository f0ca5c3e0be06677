#include "game/battle/MatchMaking.h"

#include "engine/data/TypeBuilder.h"

void MatchMaking::Describe(engine::TypeBuilder<MatchMaking>& t) {
    t.Field("enemyAvatar", &MatchMaking::enemyAvatar)
        .Field("VsArea", &MatchMaking::VsArea)
        .Field("mapArea", &MatchMaking::mapArea)
        .Field("maps", &MatchMaking::maps)
        .Field("StartBtn", &MatchMaking::StartBtn)
        .Method("StartButtonClicked", &MatchMaking::StartButtonClicked);
}

void MatchMaking::Start() {}
int MatchMaking::GetSpriteCount(const std::string&) { return 0; }
void MatchMaking::StartButtonClicked() {}
engine::Task MatchMaking::ChooseEnemy() { co_return; }
engine::Task MatchMaking::ChooseMap() { co_return; }

ENGINE_REGISTER_TYPE(MatchMaking);
