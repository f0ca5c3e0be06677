#include "game/progression/MainMenu.h"

#include "engine/data/TypeBuilder.h"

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

void MainMenu::Start() {}
void MainMenu::CallBackEvents() {
    if (onUpdateCoins.SubscriberCount() > 0) onUpdateCoins.Raise();
}
void MainMenu::AcceptPrivacyPolicy() {}
void MainMenu::updateTrophySlider() {}
void MainMenu::displayCity() {}
void MainMenu::updateGlowPosition() {}
void MainMenu::updateGlowImage() {}
void MainMenu::GamePlayScene() {}
engine::Task MainMenu::LoadGamePlay() { co_return; }

ENGINE_REGISTER_TYPE(MainMenu);
