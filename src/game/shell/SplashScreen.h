#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/ui/Slider.h"

namespace engine {
template <class T>
class TypeBuilder;
}

/// The splash: keeps the screen awake, fills the loading bar over 2 s, then loads "MainMenu".
class SplashScreen : public engine::Component {
public:
    /// The loading bar group, activated when loading starts.
    engine::Ref<engine::GameObject> loading;
    /// The bar; written from 0 to 1.
    engine::Ref<engine::Slider> slider;

    static void Describe(engine::TypeBuilder<SplashScreen>& t);

    void Start() override;

    /// Starts the load sequence for "MainMenu".
    void Load();
    /// Fills the bar, logs "Loading_Event", then loads `sceneName`.
    engine::Task LoadScene(std::string sceneName);
    /// Fills the bar over `duration` seconds of game time.
    engine::Task AnimateSlider(float duration);
};
