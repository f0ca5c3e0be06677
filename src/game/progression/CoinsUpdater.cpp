#include "game/progression/CoinsUpdater.h"

#include "engine/data/TypeBuilder.h"

void CoinsUpdater::Describe(engine::TypeBuilder<CoinsUpdater>& t) {
    t.Field("_economyType", &CoinsUpdater::_economyType)
        .Field("CoinsText", &CoinsUpdater::CoinsText)
        .Method("UpdateCoins", &CoinsUpdater::UpdateCoins);
}

void CoinsUpdater::OnEnable() {}
void CoinsUpdater::OnDisable() {}
void CoinsUpdater::UpdateCoins() {}
void CoinsUpdater::updateAvatar(const std::string&) {}

ENGINE_REGISTER_TYPE(CoinsUpdater);
