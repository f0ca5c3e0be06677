#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataAsset.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/prefs/PreferenceStore.h"

/// A clean engine per test: no scenes, time zero, an in-memory preference store, a private
/// content folder, and the log emptied.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::Clear();
        engine::Random::Seed(1);
        engine::Input::Reset();
        engine::Application::Reset();
        engine::PreferenceStore::SetCurrent(engine::PreferenceStore::OpenInMemory());
        savedContentRoot_ = engine::ContentPaths::Root();
        contentDir_ = std::filesystem::temp_directory_path() /
                      ("styleduel-test-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(contentDir_);
        std::filesystem::create_directories(contentDir_);
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::AssetDatabase::Clear();
        engine::ContentPaths::SetRoot(savedContentRoot_);
        engine::PreferenceStore::SetCurrent(nullptr);
        std::filesystem::remove_all(contentDir_);
    }

    /// Runs `frames` frames of `dt` seconds.
    static void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) engine::Runtime::Frame(dt);
    }

    /// Writes a file under this test's content folder and points content loading at it.
    void WriteContent(const std::string& relativePath, const std::string& text) {
        auto path = contentDir_ / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
        engine::ContentPaths::SetRoot(contentDir_.string());
    }

    std::filesystem::path contentDir_;
    std::string savedContentRoot_;
};
