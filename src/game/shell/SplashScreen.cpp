#include "game/shell/SplashScreen.h"

#include "engine/data/TypeBuilder.h"

void SplashScreen::Describe(engine::TypeBuilder<SplashScreen>& t) {
    t.Field("loading", &SplashScreen::loading).Field("slider", &SplashScreen::slider).Method("Load", &SplashScreen::Load);
}

void SplashScreen::Start() {}
void SplashScreen::Load() {}
engine::Task SplashScreen::LoadScene(std::string) { co_return; }
engine::Task SplashScreen::AnimateSlider(float) { co_return; }

ENGINE_REGISTER_TYPE(SplashScreen);
