/*
 * Maps named player values onto string keys in the current preference store and keeps no copy of
 * its own, so each accessor call goes to the store. Most integer values share one generated getter
 * and setter pair, while requiredTrophies and playerName add a fallback for an unset value. The
 * key builders compose names for per-item and per-skin entries, which callers then use with the
 * raw accessors. RecordRound combines the accessors inside Batch so that a round's counters change
 * together.
 */
#include "game/state/PlayerPrefsManager.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/state/RoundResult.h"

namespace {

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

constexpr const char* kDefaultPlayerName = "Guest015820";
constexpr int kDefaultRequiredTrophies = 7;

}  // namespace

// Generates an overload pair: accessor() reads and accessor(value) writes the same key. The key is
// what identifies the saved value, so changing a string here leaves existing saves unread under
// the old key.
#define STYLEDUEL_INT_PREF(accessor, key)                              \
    int PlayerPrefsManager::accessor() { return Store().GetInt(key); } \
    void PlayerPrefsManager::accessor(int value) { Store().SetInt(key, value); }

STYLEDUEL_INT_PREF(trophiesCount, "Trophies")
STYLEDUEL_INT_PREF(gemsCount, "gemsCount")
STYLEDUEL_INT_PREF(ticketsCount, "ticketsCount")
STYLEDUEL_INT_PREF(SoundPref, "SoundPref")
STYLEDUEL_INT_PREF(MusicPref, "MusicPref")
STYLEDUEL_INT_PREF(VibratePref, "VibratePref")
STYLEDUEL_INT_PREF(playerAvatar, "playerAvatar")
STYLEDUEL_INT_PREF(MapAreaCount, "MapAreaCount")
STYLEDUEL_INT_PREF(PlayerSkin, "PlayerSkin")
STYLEDUEL_INT_PREF(currentTrophies, "currentTrophies")
STYLEDUEL_INT_PREF(currentCity, "currentCity")
STYLEDUEL_INT_PREF(currentReward, "currentReward")
STYLEDUEL_INT_PREF(TotalWins, "TotalWins")
STYLEDUEL_INT_PREF(TotalGames, "TotalGames")
STYLEDUEL_INT_PREF(tutorialPrefs, "tutorialPrefs")
STYLEDUEL_INT_PREF(rateUsPrefs, "rateUsPrefs")
STYLEDUEL_INT_PREF(privacyOpener, "privacyOpener")

#undef STYLEDUEL_INT_PREF

int PlayerPrefsManager::requiredTrophies() {
    // A missing key also reads 0, so unset and stored 0 can't be told apart; both give 7.
    int value = Store().GetInt("requiredTrophies");
    return value == 0 ? kDefaultRequiredTrophies : value;
}

void PlayerPrefsManager::requiredTrophies(int value) { Store().SetInt("requiredTrophies", value); }

std::string PlayerPrefsManager::playerName() {
    std::string name = Store().GetString("playerName");
    if (!name.empty()) return name;
    // Written back so that later reads of the key, raw ones included, see the same name that this
    // call returns.
    Store().SetString("playerName", kDefaultPlayerName);
    return kDefaultPlayerName;
}

void PlayerPrefsManager::playerName(const std::string& value) { Store().SetString("playerName", value); }

std::string PlayerPrefsManager::playerAvatarPath() { return "Avatar/" + std::to_string(playerAvatar()); }

std::string PlayerPrefsManager::ItemUnlockKey(const std::string& assetName, int prefsID) {
    return assetName + std::to_string(prefsID);
}

std::string PlayerPrefsManager::SkinLockKey(int skinId) { return "SkinLock" + std::to_string(skinId); }

int PlayerPrefsManager::GetInt(const std::string& key) { return Store().GetInt(key); }

void PlayerPrefsManager::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }

std::string PlayerPrefsManager::GetString(const std::string& key) { return Store().GetString(key); }

void PlayerPrefsManager::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }

void PlayerPrefsManager::RecordRound(const RoundResult& result) {
    // Each line reads the stored value and writes it back increased, so all of it sits in one
    // transaction. A win with reward 50 on 9 games and 120 gems leaves 10 games and 170 gems; a
    // loss still adds its reward.
    Batch([&result] {
        TotalGames(TotalGames() + 1);
        if (result.won) {
            trophiesCount(trophiesCount() + 1);
            currentTrophies(currentTrophies() + 1);
            TotalWins(TotalWins() + 1);
        }
        gemsCount(gemsCount() + result.reward);
    });
}

void PlayerPrefsManager::Batch(const std::function<void()>& writes) { Store().Batch(writes); }
