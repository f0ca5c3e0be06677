#include "app/Boot.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataAsset.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "game/shell/GameTypes.h"
#include "sdk/ads/AdsStandIn.h"
#include "sdk/remoteconfig/RemoteConfigService.h"

std::filesystem::path DataDirectory(const Options& options) {
    return options.dataDir.empty() ? engine::DefaultDataDirectory() : std::filesystem::path(options.dataDir);
}

bool ClaimDataFolder(const Options& options) {
    // Held until the process ends: the kernel releases it on any exit, a kill included.
    static std::unique_ptr<engine::DataFolderLock> held;
    const std::filesystem::path dataDir = DataDirectory(options);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    engine::DataFolderLock::Outcome outcome;
    std::string why;
    std::unique_ptr<engine::DataFolderLock> lock = engine::DataFolderLock::TryAcquire(dataDir, outcome, why);
    if (outcome == engine::DataFolderLock::Outcome::HeldElsewhere) {
        std::fprintf(stderr, "styleduel: Style Duel is already running with this data folder (%s)\n",
                     dataDir.string().c_str());
        return false;
    }
    if (!lock) engine::Log::Warning("data folder: " + why + "; going on without the lock");
    if (lock) held = std::move(lock);
    return true;
}

bool BootGame(const Options& options) {
    RegisterGameTypes();
    engine::Log::SetVerbose(options.verbose);
    if (!options.contentRoot.empty()) engine::ContentPaths::SetRoot(options.contentRoot);
    if (!options.resourceRoot.empty()) engine::Resources::SetRoot(options.resourceRoot);
    uint64_t seed = options.seed ? *options.seed
                                 : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::Seed(seed);

    std::filesystem::path dataDir = DataDirectory(options);
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    engine::Application::persistentDataPath(dataDir.string());
    engine::PreferenceStore::SetCurrent(engine::PreferenceStore::Open(engine::PreferenceStore::FileIn(dataDir)));
    sdk::RemoteConfigService::SetSource(options.remoteConfig);
    // A fixed-step run outpaces the wall clock; results follow its frames instead.
    sdk::RemoteConfigService::SetFramePaced(options.headless);
    if (!sdk::ads::AdsStandIn::Configure(options.adsFile, options.headless)) return false;

    engine::SceneLoader::InstallAsSceneFactory();
    engine::SceneManager::SetBuildList({kSplashScene, "MainMenu", "GamePlayScene"});
    return true;
}

bool LoadFirstScene(const Options& options) {
    std::string first = options.scene.empty() ? kSplashScene : options.scene;
    // The objects that live for the whole run come from the first scene; any other start scene
    // gets them from their template first.
    if (first != kSplashScene && engine::SceneLoader::TemplateExists(kPersistentTemplate)) {
        if (!engine::SceneLoader::Instantiate(kPersistentTemplate)) return false;
    }
    return engine::SceneManager::LoadScene(first);
}

void ShutdownGame() {
    // No worker may still be running when exit tears the libraries down: fetches are cancelled
    // first, the SDK threads end once the objects that talk to them are gone.
    sdk::RemoteConfigService::Shutdown();
    engine::Runtime::Reset();
    sdk::ads::AdsStandIn::Shutdown();
    engine::PreferenceStore::SetCurrent(nullptr);
}
