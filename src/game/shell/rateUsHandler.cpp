#include "game/shell/rateUsHandler.h"

#include "engine/anim/TweenAnimation.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/platform/Application.h"
#include "game/state/PlayerPrefsManager.h"

namespace {
const std::string kStarTween = "onClick";
// Index 3 is the fourth star: only ratings of four and five stars go to the store.
constexpr int kFirstStoreRating = 3;
}  // namespace

void rateUsHandler::Describe(engine::TypeBuilder<rateUsHandler>& t) {
    t.Field("rateStars", &rateUsHandler::rateStars)
        .Field("getIndexNumber", &rateUsHandler::getIndexNumber)
        .Field("storeSettings", &rateUsHandler::storeSettings)
        .Method("setRating", &rateUsHandler::setRating)
        .Method("submitButton", &rateUsHandler::submitButton);
}

void rateUsHandler::OnEnable() {
    const int stored = PlayerPrefsManager::rateUsPrefs();
    for (int i = 0; i < stored && i < static_cast<int>(rateStars.size()); ++i) ShowStar(static_cast<size_t>(i));
}

void rateUsHandler::ShowStar(size_t index) {
    engine::GameObject* star = rateStars[index].Get();
    if (!star) return;
    if (engine::GameObject* holder = star->parent()) engine::TweenAnimation::Restart(holder, kStarTween);
    star->SetActive(true);
}

void rateUsHandler::setRating(int number) {
    for (auto& star : rateStars)
        if (engine::GameObject* s = star.Get()) s->SetActive(false);
    for (int i = 0; i <= number && i < static_cast<int>(rateStars.size()); ++i) ShowStar(static_cast<size_t>(i));
    getIndexNumber = number;
}

void rateUsHandler::submitButton() {
    PlayerPrefsManager::rateUsPrefs(getIndexNumber + 1);
    if (getIndexNumber < kFirstStoreRating) return;
    if (!storeSettings) storeSettings = StoreSettings::Load();
    if (!storeSettings || storeSettings->appIdentifier.empty()) {
        engine::Log::Warning("rateUsHandler: no store page configured");
        return;
    }
    engine::Application::OpenURL(storeSettings->StorePageUrl());
}

ENGINE_REGISTER_TYPE(rateUsHandler);
