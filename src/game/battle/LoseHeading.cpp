#include "game/battle/LoseHeading.h"

#include <algorithm>
#include <cstdlib>

#include "engine/data/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/battle/ScoreHandler.h"
#include "game/battle/UIHandler.h"
#include "game/wardrobe/GameManager.h"

namespace {

// A gap is measured against the larger total; tiny totals are treated as this big, so a point or
// two short still counts as close.
constexpr int kSmallestScale = 20;
constexpr int kCloseTenths = 1;  // within a tenth
constexpr int kClearTenths = 4;  // within four tenths

}  // namespace

void LoseHeading::Describe(engine::TypeBuilder<LoseHeading>& t) { t.Method("ShowMargin", &LoseHeading::ShowMargin); }

void LoseHeading::OnEnable() { ListenWhileEnabled(UIHandler::OnGameLose.Subscribe(this, &LoseHeading::ShowMargin)); }

void LoseHeading::ShowMargin() {
    GameManager* manager = GameManager::Instance();
    engine::Text* label = GetComponent<engine::Text>();
    if (!manager || !label) return;
    auto* player = dynamic_cast<ScoreHandler*>(manager->playerScore.Get());
    auto* rival = dynamic_cast<ScoreHandler*>(manager->enemyScore.Get());
    if (!player || !rival) return;
    label->text(Words(player->totalScore, rival->totalScore));
}

std::string LoseHeading::Words(int player, int rival) {
    const long gap = std::max(0L, static_cast<long>(rival) - player);
    const long scale = std::max({std::labs(player), std::labs(rival), static_cast<long>(kSmallestScale)});
    if (gap * 10 <= scale * kCloseTenths) return "SO CLOSE!";
    if (gap * 10 <= scale * kClearTenths) return "NICE TRY!";
    return "KEEP STYLING!";
}
