// The preference store's file lives in the player's data directory, where a crash, a full disk,
// a sync tool or a curious player can leave any bytes. Opening it must never stop the game: a
// file it cannot use is moved aside and a fresh store starts in its place, which then keeps
// what is written to it across a reopen.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/prefs/PreferenceStore.h"

namespace {
namespace fs = std::filesystem;
fs::path dataDir;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    dataDir = fuzz::ScratchDirectory("prefs") / "data";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
    fs::create_directories(dataDir);
    fs::path file = engine::PreferenceStore::FileIn(dataDir);
    fuzz::WriteFile(file, fuzz::AsText(data, size));

    {
        auto store = engine::PreferenceStore::Open(file);
        fuzz::Require(store->IsPersistent(), "a damaged file is replaced by a fresh file store");
        // Whatever the file held reads without trouble.
        for (const engine::PrefEntry& entry : store->All()) {
            store->GetInt(entry.key);
            store->GetString(entry.key);
        }
        store->GetInt("TotalCoins");
        store->GetString("PlayerName");
        store->SetInt("FuzzInt", 42);
        store->SetString("FuzzText", "kept");
        fuzz::Require(store->GetInt("FuzzInt") == 42 && store->GetString("FuzzText") == "kept",
                      "a write reads back at once");
    }
    {
        auto reopened = engine::PreferenceStore::Open(file);
        fuzz::Require(reopened->GetInt("FuzzInt") == 42 && reopened->GetString("FuzzText") == "kept",
                      "a write survives closing and reopening the store");
    }
    engine::Log::Clear();
    return 0;
}
