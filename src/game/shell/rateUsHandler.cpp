#include "game/shell/rateUsHandler.h"

#include <algorithm>

#include "engine/anim/TweenAnimation.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/platform/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "game/services/Toast.h"
#include "game/state/PlayerPrefsManager.h"

namespace {
const std::string kStarTween = "onClick";
// Index 3 is the fourth star: only ratings of four and five stars go to the store.
constexpr int kFirstStoreRating = 3;
constexpr float kDisabledAlpha = 0.45f;
}  // namespace

void rateUsHandler::Describe(engine::TypeBuilder<rateUsHandler>& t) {
    t.Field("rateStars", &rateUsHandler::rateStars)
        .Field("getIndexNumber", &rateUsHandler::getIndexNumber)
        .Field("storeSettings", &rateUsHandler::storeSettings)
        .Field("submitBtn", &rateUsHandler::submitBtn)
        .Method("setRating", &rateUsHandler::setRating)
        .Method("submitButton", &rateUsHandler::submitButton);
}

void rateUsHandler::OnEnable() {
    const int stored = PlayerPrefsManager::rateUsPrefs();
    // Stars tapped on an earlier visit without a submit are not what is stored: start over.
    ShowStarsUpTo(stored - 1);
    if (stored > 0) getIndexNumber = stored - 1;
    SetChoice(stored > 0);
}

void rateUsHandler::ShowStarsUpTo(int index) {
    for (auto& star : rateStars)
        if (engine::GameObject* s = star.Get()) s->SetActive(false);
    for (int i = 0; i <= index && i < static_cast<int>(rateStars.size()); ++i) ShowStar(static_cast<size_t>(i));
}

void rateUsHandler::SetChoice(bool chosen) {
    hasChoice_ = chosen;
    engine::Button* button = submitBtn.Get();
    if (!button) return;
    button->interactable(chosen);
    // Dimmed as a whole, label included, while it cannot be pressed.
    auto* look = button->GetComponent<engine::CanvasGroup>();
    if (!look) look = button->gameObject()->AddComponent<engine::CanvasGroup>();
    look->alpha(chosen ? 1.0f : kDisabledAlpha);
}

void rateUsHandler::ShowStar(size_t index) {
    engine::GameObject* star = rateStars[index].Get();
    if (!star) return;
    if (engine::GameObject* holder = star->parent()) engine::TweenAnimation::Restart(holder, kStarTween);
    star->SetActive(true);
}

void rateUsHandler::setRating(int number) {
    // Submit stores what shows: an index past the last star means the last star.
    const int last = static_cast<int>(rateStars.size()) - 1;
    if (last >= 0) number = std::clamp(number, 0, last);
    ShowStarsUpTo(number);
    getIndexNumber = number;
    SetChoice(true);
}

void rateUsHandler::submitButton() {
    if (!hasChoice_) return;
    PlayerPrefsManager::rateUsPrefs(getIndexNumber + 1);
    if (getIndexNumber < kFirstStoreRating) return;
    if (!storeSettings) storeSettings = StoreSettings::Load();
    if (!storeSettings || storeSettings->appIdentifier.empty()) {
        engine::Log::Warning("rateUsHandler: no store page configured");
        return;
    }
    if (!engine::Application::OpenURL(storeSettings->StorePageUrl())) Toast::Show(Toast::kLinkFailedText);
}
