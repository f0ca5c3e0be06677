#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backends/software/Framebuffer.h"
#include "backends/software/PngWriter.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sound.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/MatchMaking.h"
#include "game/sdk/SdkTest.h"
#include "game/services/RemoteValues.h"
#include "game/services/SoundsManager.h"
#include "game/state/RoundState.h"
#include "sdk/analytics/AnalyticsRecorder.h"

/// A main-menu test: a private resource root with real pictures, scenes from the test's own
/// content folder (a bare "GamePlayScene" and "MainMenu" in the build list), the services hub
/// for analytics and, on request, a sound manager whose clips the recorder can name.
class MenuFixture : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::EventSystem::Reset();
        savedResources_ = engine::Resources::Root();
        engine::Resources::SetRoot(contentDir_ / "resources");
        engine::Sprite::ClearCache();
        engine::Audio::SetMixer(nullptr);
        engine::Audio::Recorder().Clear();
        RoundState::Reset();
        engine::SceneLoader::InstallAsSceneFactory();
        engine::SceneManager::SetBuildList({"Splash", "MainMenu", "GamePlayScene"});
        WriteContent("scenes/GamePlayScene.json", R"({"objects": [{"name": "Round"}]})");
        WriteContent("scenes/MainMenu.json", R"({"objects": [{"name": "Menu"}]})");
    }
    void TearDown() override {
        SdkTest::TearDown();
        engine::Resources::SetRoot(savedResources_);
        engine::Sprite::ClearCache();
        engine::Audio::Recorder().Clear();
    }

    /// A small real picture at resource path `path` ("Avatar/3").
    void WritePicture(const std::string& path) {
        auto file = contentDir_ / "resources" / (path + ".png");
        std::filesystem::create_directories(file.parent_path());
        software::Framebuffer pixels(2, 2);
        std::string error;
        ASSERT_TRUE(software::WritePng(file.string(), pixels, error)) << error;
    }
    void WritePictures(const std::string& folder, int count) {
        for (int i = 0; i < count; ++i) WritePicture(folder + std::to_string(i));
    }

    /// Writes and loads a scene of the test's content; false when it does not load.
    bool LoadScene(const std::string& name, const std::string& json) {
        // Built in steps: GCC 12 warns falsely about the bounds of a chained concatenation here.
        std::string file = "scenes/";
        file.append(name).append(".json");
        WriteContent(file, json);
        return engine::SceneManager::LoadScene(name);
    }

    /// The services hub, so analytics events reach the recorder.
    RemoteValues* MakeServices() {
        auto* remote = engine::Runtime::ActiveScene()->CreateObject("Services")->AddComponent<RemoteValues>();
        sdk::AnalyticsRecorder::Clear();
        return remote;
    }

    /// A sound manager with a recognisable clip for every effect.
    SoundsManager* MakeSounds() {
        engine::GameObject* root = engine::Runtime::ActiveScene()->CreateObject("Sounds");
        root->SetActive(false);
        auto* music = engine::Runtime::ActiveScene()->CreateObject("Music", root)->AddComponent<engine::AudioSource>();
        music->playOnAwake(false);
        auto* manager = root->AddComponent<SoundsManager>();
        manager->bgAudio = music;
        manager->clickSound = Clip("click");
        manager->dressApplySound = Clip("dressupApply");
        manager->matchSound = Clip("matchingSound");
        root->SetActive(true);
        return manager;
    }

    /// The names of the custom events the secondary analytics service received, in order.
    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& r : sdk::AnalyticsRecorder::Records("secondary")) names.push_back(r.name);
        return names;
    }

    /// Paths of the sounds that play now.
    static std::vector<std::string> Playing() { return engine::Audio::Recorder().PlayingPaths(); }
    /// Paths of every sound started since the recorder was cleared.
    static std::vector<std::string> Started() {
        std::vector<std::string> paths;
        for (const auto& e : engine::Audio::Recorder().Plays()) paths.push_back(e.path);
        return paths;
    }

    /// Runs frames until `seconds` of game time have passed since now.
    static void StepFor(double seconds, float dt = 1.0f / 60.0f) {
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() + 1e-6 < end) Step(1, dt);
    }

    /// The resource path of the picture an image shows ("" for none).
    template <class Holder>
    static std::string PictureOf(const Holder* holder) {
        return holder && holder->sprite() ? holder->sprite()->path() : std::string();
    }

private:
    static engine::AudioClip Clip(const std::string& name) {
        auto sound = std::make_shared<engine::Sound>();
        sound->path = "Sounds/" + name;
        sound->sampleRate = 1000;
        sound->channels = 1;
        sound->samples.assign(1000, 0);
        sound->durationSeconds = 600;
        return engine::AudioClip(sound->path, sound);
    }

    std::filesystem::path savedResources_;
};
