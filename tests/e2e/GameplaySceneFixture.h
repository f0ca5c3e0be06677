#pragma once

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/data/DataAsset.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/sdk/SdkTest.h"
#include "game/state/RoundState.h"

/// The real gameplay scene, started straight in the round as with --scene GamePlayScene (no
/// rival was matched), once its category bar has finished sliding in.
class GameplaySceneFixture : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        engine::ContentPaths::SetRoot(STYLEDUEL_CONTENT_ROOT);
        engine::Screen::SetSize(1080, 1920);
        engine::EventSystem::Reset();
        RoundState::Reset();
        engine::SceneLoader::InstallAsSceneFactory();
        engine::SceneManager::SetBuildList({"Splash", "MainMenu", "GamePlayScene"});
        ASSERT_NE(nullptr, engine::SceneLoader::Instantiate("Persistent"));
        ASSERT_TRUE(engine::SceneManager::LoadScene("GamePlayScene"));
        Step(36);
    }
    void TearDown() override {
        RoundState::Reset();
        engine::EventSystem::Reset();
        engine::Input::Reset();
        SdkTest::TearDown();
    }
};
