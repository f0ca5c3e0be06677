#include "game/battle/ImageMovement.h"

#include <array>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "game/battle/UIHandler.h"
#include "game/services/RemoteValues.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/wardrobe/GameManager.h"

namespace {

constexpr const char* kZoneTag = "TagUI";
constexpr int kMainMenuBuildIndex = 1;

constexpr std::array<std::pair<const char*, int>, 7> kZones{{
    {"Arrow (1)", 2},
    {"Arrow (2)", 3},
    {"Arrow (3)", 4},
    {"Arrow (4)", 5},
    {"Arrow (5)", 4},
    {"Arrow (6)", 3},
    {"Arrow (7)", 2},
}};

}  // namespace

void ImageMovement::Describe(engine::TypeBuilder<ImageMovement>& t) {
    t.Field("trophiesText", &ImageMovement::trophiesText)
        .Field("gemsCount", &ImageMovement::gemsCount)
        .Field("multiplierText", &ImageMovement::multiplierText)
        .Method("GameWin", &ImageMovement::GameWin)
        .Method("GameLose", &ImageMovement::GameLose)
        .Method("multiplierNumber", &ImageMovement::multiplierNumber)
        .Method("closeBtn", &ImageMovement::closeBtn);
}

void ImageMovement::OnEnable() {
    UIHandler::OnGameWin.Subscribe(this, &ImageMovement::GameWin);
    UIHandler::OnGameLose.Subscribe(this, &ImageMovement::GameLose);
}

void ImageMovement::OnDisable() {
    UIHandler::OnGameWin.Unsubscribe(this, &ImageMovement::GameWin);
    UIHandler::OnGameLose.Unsubscribe(this, &ImageMovement::GameLose);
}

void ImageMovement::Start() {
    if (gemsCount) gemsCount->text(std::to_string(UIHandler::totalReward));
    // The panel's value displays were switched on after the round's last refresh; draw them now,
    // with the trophy of a win already stored.
    GameManager::callBackEvents();
}

void ImageMovement::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag(kZoneTag)) return;
    if (const int multiplier = ZoneMultiplier(other->gameObject()->name()); multiplier > 0) multiplierNumber(multiplier);
}

int ImageMovement::ZoneMultiplier(const std::string& zoneName) {
    for (const auto& [name, multiplier] : kZones)
        if (zoneName == name) return multiplier;
    return 0;
}

void ImageMovement::GameWin() {
    trophyNum = 1;
    if (trophiesText) trophiesText->text(std::to_string(trophyNum));
    PlayerPrefsManager::trophiesCount(PlayerPrefsManager::trophiesCount() + trophyNum);
    PlayerPrefsManager::currentTrophies(PlayerPrefsManager::currentTrophies() + trophyNum);
    PlayerPrefsManager::TotalWins(PlayerPrefsManager::TotalWins() + 1);
}

void ImageMovement::GameLose() {
    if (!trophiesText) return;
    if (engine::GameObject* display = trophiesText->gameObject()->parent()) display->SetActive(false);
}

void ImageMovement::multiplierNumber(int num) {
    tempNum = num * UIHandler::totalReward;
    if (multiplierText) multiplierText->text("Get " + std::to_string(tempNum));
}

void ImageMovement::closeBtn() {
    PlayerPrefsManager::gemsCount(PlayerPrefsManager::gemsCount() + UIHandler::totalReward);
    if (RemoteValues* remote = RemoteValues::Instance()) remote->LogCustomEvent(UIHandler::gamePlayEvent);
    if (GameManager* manager = GameManager::Instance()) {
        manager->MainMenu();
    } else {
        engine::Log::Warning("ImageMovement: no GameManager; loading the main menu directly");
        engine::SceneManager::LoadSceneAsync(kMainMenuBuildIndex);
    }
}

ENGINE_REGISTER_TYPE(ImageMovement);
