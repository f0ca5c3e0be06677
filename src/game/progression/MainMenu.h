#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/Task.h"
#include "engine/ui/Slider.h"
#include "game/services/MenuEvents.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The main menu scene's controller: greets the player, asks once for the privacy notice, shows
/// the reached city and the trophy progress towards the next, moves the skin highlight and starts
/// the gameplay scene when a match begins. Owns the game-wide value-change event.
class MainMenu : public engine::Singleton<MainMenu> {
public:
    /// Stored player values changed: every value display and avatar choice redraws.
    static inline engine::Event<>& onUpdateCoins = MenuEvents::onUpdateCoins;

    MainMenu() { MenuEvents::menu.Reset(static_cast<engine::Component*>(this)); }

    /// Progress of the current city: maximum = required trophies, value = trophies gained.
    engine::Ref<engine::Slider> trophiesSlider;
    /// The picture of each city; only the current city's is active. Its length is the city count.
    std::vector<engine::Ref<engine::GameObject>> nextCity;
    /// A second picture group per city, shown with the city's picture.
    std::vector<engine::Ref<engine::GameObject>> nextItems;
    /// The highlight of each skin choice, in skin order; collected once per main menu.
    std::vector<engine::Ref<engine::GameObject>> skinInfoObj;
    /// The privacy notice with its accept button.
    engine::Ref<engine::GameObject> privacyPanel;

    static void Describe(engine::TypeBuilder<MainMenu>& t);

    void Start() override;

    /// Raises onUpdateCoins when it has subscribers; touches no member, so any scene may call it.
    static void CallBackEvents();
    /// The notice's accept button: hides the notice, stores the acceptance, schedules a hint.
    void AcceptPrivacyPolicy();
    /// Shows the stored progress on the slider and advances at most one city when it is reached.
    void updateTrophySlider();
    /// Activates only the current city's picture and group.
    void displayCity();
    /// Collects the skin highlights once per main menu and marks the stored skin.
    void updateGlowPosition();
    /// Marks the stored skin's highlight only.
    void updateGlowImage();
    /// Loads "GamePlayScene" after 1 s.
    void GamePlayScene();

private:
    engine::Task LoadGamePlay();
};
