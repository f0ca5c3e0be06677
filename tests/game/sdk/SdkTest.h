#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sdk/analytics/AnalyticsRecorder.h"
#include "sdk/analytics/EventAnalytics.h"
#include "sdk/analytics/PrimaryAnalytics.h"
#include "sdk/analytics/SecondaryAnalytics.h"
#include "sdk/remoteconfig/RemoteConfigService.h"
#include "support/EngineTest.h"

/// An engine test with a private data directory and every analytics and remote configuration
/// stand-in back to a fresh process.
class SdkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A developer's proxy must not take the test server's loopback requests.
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        savedDataPath_ = engine::Application::persistentDataPath();
        dataDir_ = contentDir_ / "data";
        std::filesystem::create_directories(dataDir_);
        engine::Application::persistentDataPath(dataDir_.string());
        ResetSdks();
    }
    void TearDown() override {
        ResetSdks();
        engine::Application::persistentDataPath(savedDataPath_);
        EngineTest::TearDown();
    }

    static void ResetSdks() {
        sdk::RemoteConfigService::ResetForTesting();
        sdk::PrimaryAnalytics::ResetForTesting();
        sdk::SecondaryAnalytics::ResetForTesting();
        sdk::EventAnalytics::ResetForTesting();
        sdk::AnalyticsRecorder::Clear();
    }

    /// Lets every fetch worker finish and runs a frame, which delivers their results.
    static void FinishFetches() {
        sdk::RemoteConfigService::WaitForWorkers();
        Step(1);
    }

    /// Writes `text` to a file in the data directory's parent and returns its path.
    std::string WriteFile(const std::string& name, const std::string& text) {
        auto path = contentDir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::filesystem::path CachePath() const { return dataDir_ / "remote-config-cache.json"; }

    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static std::vector<std::string> ReadLines(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::filesystem::path dataDir_;
    std::string savedDataPath_;
};
