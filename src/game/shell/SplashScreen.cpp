/*
 * Runs the splash as timed steps: Start waits half a second, Load starts LoadScene, and that fills
 * the bar before it begins loading the scene. The bar therefore shows elapsed time, not loading
 * progress, and loading starts about 2.5 seconds after Start.
 */
#include "game/shell/SplashScreen.h"

#include <algorithm>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/TypeBuilder.h"
#include "engine/platform/Input.h"
#include "game/services/RemoteValues.h"

void SplashScreen::Describe(engine::TypeBuilder<SplashScreen>& t) {
    t.Field("loading", &SplashScreen::loading)
        .Field("slider", &SplashScreen::slider)
        .Method("Load", &SplashScreen::Load);
}

void SplashScreen::Start() {
    engine::Screen::sleepTimeout(engine::Screen::NeverSleep);
    Invoke(&SplashScreen::Load, 0.5f);
}

void SplashScreen::Load() { StartSequence(LoadScene("MainMenu")); }

// The name is taken by value because the coroutine still needs it after its first suspension, when
// a caller's temporary would be gone.
engine::Task SplashScreen::LoadScene(std::string sceneName) {
    if (engine::GameObject* group = loading.Get()) group->SetActive(true);
    // Named awaiters: GCC 12 destroys temporaries of a co_await expression twice.
    auto barFull = engine::WaitFor(StartSequence(AnimateSlider(2)));
    co_await barFull;
    if (RemoteValues* remote = RemoteValues::Instance()) remote->LogCustomEvent("Loading_Event");
    auto load = engine::SceneManager::LoadSceneAsync(sceneName);
    auto loaded = engine::WaitUntil([load] { return load->isDone; });
    co_await loaded;
}

engine::Task SplashScreen::AnimateSlider(float duration) {
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        // The last frame usually overshoots: 2.01 of 2 seconds gives 1.005, clamped to 1. A zero
        // duration never enters the loop, so nothing is divided by it.
        if (engine::Slider* bar = slider.Get()) bar->value(std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
}
