/*
 * Runs the main menu from stored player values. Start tops up the gems, raises the value-change
 * event, shows the current city and then either opens the privacy panel or schedules a tutorial
 * hint. updateTrophySlider turns stored trophies into city progress, while the glow methods mark
 * the stored skin. City and skin pictures share one scheme: a stored number is the index into a
 * list of objects, and ShowOnly leaves just that entry active.
 */
#include "game/progression/MainMenu.h"

#include <climits>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/data/TypeBuilder.h"
#include "game/services/LogEvent.h"
#include "game/services/SoundsManager.h"
#include "game/services/TutorialHandler.h"
#include "game/state/PlayerPrefsManager.h"

namespace {

void NextHint(float delay) {
    if (TutorialHandler* tutorial = TutorialHandler::Instance()) tutorial->showNextTutorial(delay);
}

void ShowOnly(std::vector<engine::Ref<engine::GameObject>>& objects, int index) {
    // Null entries are skipped, and an index outside the list leaves all the objects hidden.
    for (auto& o : objects)
        if (engine::GameObject* obj = o.Get()) obj->SetActive(false);
    if (index >= 0 && index < static_cast<int>(objects.size()))
        if (engine::GameObject* obj = objects[index].Get()) obj->SetActive(true);
}

constexpr int kFirstStartGems = 50;

}  // namespace

void MainMenu::Describe(engine::TypeBuilder<MainMenu>& t) {
    t.Field("trophiesSlider", &MainMenu::trophiesSlider)
        .Field("nextCity", &MainMenu::nextCity)
        .Field("nextItems", &MainMenu::nextItems)
        .Field("privacyPanel", &MainMenu::privacyPanel)
        .Method("AcceptPrivacyPolicy", &MainMenu::AcceptPrivacyPolicy)
        .Method("updateTrophySlider", &MainMenu::updateTrophySlider)
        .Method("displayCity", &MainMenu::displayCity)
        .Method("updateGlowPosition", &MainMenu::updateGlowPosition)
        .Method("updateGlowImage", &MainMenu::updateGlowImage)
        .Method("GamePlayScene", &MainMenu::GamePlayScene)
        .StaticMethod("CallBackEvents", &MainMenu::CallBackEvents);
}

void MainMenu::Start() {
    LogEvent("R" + std::to_string(PlayerPrefsManager::TotalGames()) + "Game_Start");
    const int gems = PlayerPrefsManager::gemsCount();
    // A balance at or below zero gets the starting gems added, so 0 becomes 50 and -10 becomes 40;
    // a positive balance is left alone.
    if (gems <= 0) PlayerPrefsManager::gemsCount(gems + kFirstStartGems);
    CallBackEvents();
    if (SoundsManager* sounds = SoundsManager::instSound.Get()) sounds->MainMenuSoundPlay();
    displayCity();
    if (PlayerPrefsManager::privacyOpener() != 0) {
        NextHint(0.3f);
    } else if (engine::GameObject* panel = privacyPanel.Get()) {
        panel->SetActive(true);
    }
}

void MainMenu::CallBackEvents() {
    if (onUpdateCoins.SubscriberCount() > 0) onUpdateCoins.Raise();
}

void MainMenu::AcceptPrivacyPolicy() {
    if (engine::GameObject* panel = privacyPanel.Get()) panel->SetActive(false);
    // Start tests only for a non-zero value, so once this is stored the panel stays closed and the
    // hint runs on later visits.
    PlayerPrefsManager::privacyOpener(PlayerPrefsManager::privacyOpener() + 3);
    NextHint(0.3f);
}

void MainMenu::updateTrophySlider() {
    const int required = PlayerPrefsManager::requiredTrophies();
    const int current = PlayerPrefsManager::currentTrophies();
    engine::Slider* slider = trophiesSlider.Get();
    if (slider) {
        slider->maxValue(static_cast<float>(required));
        slider->value(static_cast<float>(current));
    }
    // The slider is filled before this test, so it shows progress even when no city is gained.
    // With 10 required and 12 gained, the requirement becomes 20 and the count restarts at 0; the
    // extra 2 are not carried over.
    if (current < required) return;

    // The requirement saturates instead of overflowing once it passes the 32-bit range.
    PlayerPrefsManager::requiredTrophies(required > INT_MAX / 2 ? INT_MAX : required * 2);
    PlayerPrefsManager::currentTrophies(0);
    int city = PlayerPrefsManager::currentCity() + 1;
    // After the last city the index wraps: with 3 cities, 2 + 1 = 3 becomes 0. An empty list also
    // gives 0.
    if (city >= static_cast<int>(nextCity.size())) city = 0;
    PlayerPrefsManager::currentCity(city);

    if (slider) slider->value(0);
    displayCity();
    CallBackEvents();
}

void MainMenu::displayCity() {
    const int city = PlayerPrefsManager::currentCity();
    ShowOnly(nextCity, city);
    ShowOnly(nextItems, city);
}

void MainMenu::updateGlowPosition() {
    // Each SkinInfo calls this from its Start; once the list has entries, later calls return here
    // instead of adding the highlights again.
    if (!skinInfoObj.empty()) return;
    for (engine::Component* c : gameObject()->GetComponentsInChildren<engine::Component>(true)) {
        if (c->TypeName() != "SkinInfo") continue;
        // SkinInfo::UpdateSkin stores a sibling index and updateGlowImage uses it as an index into
        // this list, so the order collected here has to match the order of the buttons under their
        // parent.
        if (engine::GameObject* glow = c->gameObject()->GetChild(0)) skinInfoObj.emplace_back(glow);
    }
    updateGlowImage();
}

void MainMenu::updateGlowImage() { ShowOnly(skinInfoObj, PlayerPrefsManager::PlayerSkin()); }

void MainMenu::GamePlayScene() { StartSequence(LoadGamePlay()); }

engine::Task MainMenu::LoadGamePlay() {
    co_await engine::Wait(1);
    auto load = engine::SceneManager::LoadSceneAsync("GamePlayScene");
    // A named awaiter: GCC 12 destroys temporaries of a co_await expression twice.
    auto loaded = engine::WaitUntil([load] { return load->isDone; });
    co_await loaded;
}
