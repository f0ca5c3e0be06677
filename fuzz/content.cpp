// Scene, template and data asset documents. Content is text that designers (and their tools)
// write, so any bytes must end in a built scene, a live instance or a load error naming the
// file, never in a crash. The game's own component and asset types are registered, so fields
// reach the real field readers and the instance's Awake/OnEnable run on what was read.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/DataAsset.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/shell/GameTypes.h"
#include "sdk/ads/AppStateEventNotifier.h"
#include "sdk/ads/MobileAds.h"
#include "sdk/analytics/AnalyticsRecorder.h"
#include "sdk/analytics/EventAnalytics.h"
#include "sdk/analytics/PrimaryAnalytics.h"
#include "sdk/analytics/SecondaryAnalytics.h"
#include "sdk/mediation/MediationSdk.h"
#include "sdk/remoteconfig/RemoteConfigService.h"

namespace {

namespace fs = std::filesystem;

// The asset under test is written next to the real assets, so scene fields that name real
// assets resolve as they do in the game, and templates come from the real content folder.
fs::path assetFile;

void MakeContentFolder() {
    fs::path real = STYLEDUEL_CONTENT_ROOT;
    fs::path root = fuzz::ScratchDirectory("content") / "content";
    fs::create_directories(root / "assets");
    fs::create_directory_symlink(real / "templates", root / "templates");
    fs::create_directory_symlink(real / "scenes", root / "scenes");
    for (const auto& entry : fs::directory_iterator(real / "assets"))
        fs::create_symlink(entry.path(), root / "assets" / entry.path().filename());
    assetFile = root / "assets" / "FuzzInput.json";
    engine::ContentPaths::SetRoot(root.string());
}

// The SDK stand-ins that persistent components start from Awake, back to a fresh process.
void ResetSdks() {
    sdk::RemoteConfigService::ResetForTesting();
    sdk::PrimaryAnalytics::ResetForTesting();
    sdk::SecondaryAnalytics::ResetForTesting();
    sdk::EventAnalytics::ResetForTesting();
    sdk::AnalyticsRecorder::Clear();
    sdk::ads::MobileAds::ResetForTesting();
    sdk::ads::AppStateEventNotifier::ResetForTesting();
    sdk::mediation::MediationSdk::ResetForTesting();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    RegisterGameTypes();
    MakeContentFolder();
    fs::path data = fuzz::ScratchDirectory("content") / "data";
    fs::create_directories(data);
    engine::Application::persistentDataPath(data.string());
    engine::PreferenceStore::SetCurrent(engine::PreferenceStore::OpenInMemory());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The loader reads files with comments allowed; the same here.
    engine::Json document = engine::Json::parse(data, data + size, nullptr, false, true);
    if (document.is_discarded()) return -1;

    std::string error;
    {
        std::unique_ptr<engine::Scene> scene =
            engine::SceneLoader::BuildScene(document, "FuzzInput", -1, "FuzzInput.json", error);
        fuzz::Require(scene != nullptr || !error.empty(), "a refused scene names its error");
        fuzz::Note(scene ? "built as a scene" : "not a scene: " + error);
    }

    engine::Runtime::ReplaceActiveScene(std::make_unique<engine::Scene>("FuzzInput", -1));
    error.clear();
    engine::GameObject* instance = engine::SceneLoader::InstantiateJson(document, nullptr, "FuzzInput.json", &error);
    fuzz::Require(instance != nullptr || !error.empty(), "a refused instance names its error");
    fuzz::Note(instance ? "instantiated" : "not an instance: " + error);
    engine::Runtime::Reset();
    ResetSdks();

    fuzz::WriteFile(assetFile, fuzz::AsText(data, size));
    engine::AssetDatabase::Clear();
    error.clear();
    std::shared_ptr<engine::DataAsset> asset = engine::AssetDatabase::Load("FuzzInput", error);
    fuzz::Require(asset != nullptr || !error.empty(), "a refused asset names its error");
    fuzz::Note(asset ? "loaded as an asset" : "not an asset: " + error);
    engine::AssetDatabase::Clear();

    engine::Log::Clear();
    return 0;
}
