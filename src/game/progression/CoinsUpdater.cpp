/*
 * Shows one game value, chosen by `_economyType`, as text or as a picture. While enabled it
 * listens to the update events of both MainMenu and GameManager, and either one runs UpdateCoins,
 * which reads the current value afresh instead of receiving it with the event. Text goes to the
 * label in CoinsText; pictures are loaded by a path built from a number and put on this object's
 * own components.
 */
#include "game/progression/CoinsUpdater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeBuilder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/battle/MatchMaking.h"
#include "game/progression/MainMenu.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/wardrobe/GameManager.h"

void CoinsUpdater::Describe(engine::TypeBuilder<CoinsUpdater>& t) {
    t.Field("_economyType", &CoinsUpdater::_economyType)
        .Field("CoinsText", &CoinsUpdater::CoinsText)
        .Method("UpdateCoins", &CoinsUpdater::UpdateCoins);
}

void CoinsUpdater::OnEnable() {
    ListenWhileEnabled(MainMenu::onUpdateCoins.Subscribe(this, &CoinsUpdater::UpdateCoins));
    ListenWhileEnabled(GameManager::onUpdateCoins.Subscribe(this, &CoinsUpdater::UpdateCoins));
}

void CoinsUpdater::UpdateCoins() {
    // The label found here is kept for later updates; while none is found, the search repeats on
    // each update.
    if (!CoinsText) CoinsText.Reset(gameObject()->GetComponentInChildren<engine::Text>(true));
    auto write = [this](const std::string& text) {
        if (engine::Text* label = CoinsText.Get()) {
            label->text(text);
        } else {
            engine::Log::Debug("CoinsUpdater: no text label on " + gameObject()->Path());
        }
    };
    // There is no default case, so a new economyType shows nothing until it gets a case here.
    switch (_economyType) {
        case economyType::gems: write(std::to_string(PlayerPrefsManager::gemsCount())); break;
        case economyType::tickets: write(std::to_string(PlayerPrefsManager::ticketsCount())); break;
        case economyType::trophies: write(std::to_string(PlayerPrefsManager::trophiesCount())); break;
        case economyType::totalWins: write(std::to_string(PlayerPrefsManager::TotalWins())); break;
        case economyType::playerName: write(PlayerPrefsManager::playerName()); break;
        case economyType::playerAvatar:
            updateAvatar("Avatar/" + std::to_string(PlayerPrefsManager::playerAvatar()));
            break;
        case economyType::TrophiesSlider:
            // With 30 current and 50 required trophies the label reads "30/50"; the menu's slider
            // is refreshed along with it when a menu exists.
            write(std::to_string(PlayerPrefsManager::currentTrophies()) + "/" +
                  std::to_string(PlayerPrefsManager::requiredTrophies()));
            if (MainMenu* menu = MainMenu::Instance()) menu->updateTrophySlider();
            break;
        case economyType::PlayerSkin: updateAvatar("Skin/" + std::to_string(PlayerPrefsManager::PlayerSkin())); break;
        // Hair and hand use the skin's number, not one of their own: skin 3 gives "Skin/3",
        // "Skin/Hair/3" and "Skin/hand/3".
        case economyType::PlayerHair:
            updateAvatar("Skin/Hair/" + std::to_string(PlayerPrefsManager::PlayerSkin()));
            break;
        case economyType::PlayerHand:
            updateAvatar("Skin/hand/" + std::to_string(PlayerPrefsManager::PlayerSkin()));
            break;
        case economyType::EnemyName: write(MatchMaking::enemySelectedName); break;
        // The opponent's picture comes from the same "Avatar/" set as the player's, but its number
        // is held by MatchMaking, not PlayerPrefsManager.
        case economyType::EnemyAvatar: updateAvatar("Avatar/" + std::to_string(MatchMaking::enemySelectedCount)); break;
        case economyType::GamePlayBG: updateAvatar("BG/" + std::to_string(PlayerPrefsManager::MapAreaCount())); break;
        case economyType::TotalGames: write(std::to_string(PlayerPrefsManager::TotalGames())); break;
    }
}

void CoinsUpdater::updateAvatar(const std::string& storedPath) {
    engine::SpritePtr sprite = engine::Sprite::Load(storedPath);
    // A picture that cannot be loaded leaves the previous one showing.
    if (!sprite) return;
    // The object may carry a UI image or a sprite renderer; whichever is present gets the picture,
    // and with neither nothing happens.
    if (auto* image = GetComponent<engine::Image>()) image->sprite(sprite);
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->sprite(sprite);
}
