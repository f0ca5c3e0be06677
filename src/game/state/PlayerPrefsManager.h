#pragma once

#include <functional>
#include <string>

struct RoundResult;

/// Names every stored player value: a static read and write accessor per value, over
/// engine::PreferenceStore::Current(). Every read asks the store (which answers from memory);
/// writes land at once.
class PlayerPrefsManager {
public:
    PlayerPrefsManager() = delete;

    /// All trophies ever earned ("Trophies").
    static int trophiesCount();
    static void trophiesCount(int value);
    /// The player's gems ("gemsCount").
    static int gemsCount();
    static void gemsCount(int value);
    /// The player's tickets ("ticketsCount").
    static int ticketsCount();
    static void ticketsCount(int value);
    /// 1 = background music off ("SoundPref").
    static int SoundPref();
    static void SoundPref(int value);
    /// 1 = sound effects off ("MusicPref").
    static int MusicPref();
    static void MusicPref(int value);
    /// 1 = haptics off ("VibratePref").
    static int VibratePref();
    static void VibratePref(int value);
    /// The display name ("playerName"); an empty stored name is replaced by "Guest015820",
    /// which this read also stores.
    static std::string playerName();
    static void playerName(const std::string& value);
    /// Index of the chosen avatar picture ("playerAvatar").
    static int playerAvatar();
    static void playerAvatar(int value);
    /// Battle location of the next round ("MapAreaCount").
    static int MapAreaCount();
    static void MapAreaCount(int value);
    /// Index of the chosen character skin ("PlayerSkin").
    static int PlayerSkin();
    static void PlayerSkin(int value);
    /// Trophies towards the next city ("currentTrophies").
    static int currentTrophies();
    static void currentTrophies(int value);
    /// Trophies needed for the next city ("requiredTrophies"); a stored 0 or no value reads 7.
    static int requiredTrophies();
    static void requiredTrophies(int value);
    /// Index of the current city ("currentCity").
    static int currentCity();
    static void currentCity(int value);
    /// Wheel spins taken ("currentReward").
    static int currentReward();
    static void currentReward(int value);
    /// Rounds won ("TotalWins").
    static int TotalWins();
    static void TotalWins(int value);
    /// Rounds played to their result ("TotalGames").
    static int TotalGames();
    static void TotalGames(int value);
    /// 0 or less while the first-time tutorial runs ("tutorialPrefs").
    static int tutorialPrefs();
    static void tutorialPrefs(int value);
    /// Stars the player submitted, 0 = not rated yet ("rateUsPrefs").
    static int rateUsPrefs();
    static void rateUsPrefs(int value);
    /// 0 = privacy notice not accepted; accepting adds 3 ("privacyOpener").
    static int privacyOpener();
    static void privacyOpener(int value);

    /// Resource path of the chosen avatar picture: "Avatar/" + playerAvatar.
    static std::string playerAvatarPath();

    /// Unlock key of an item: the category asset's name followed by the item's prefsID ("Hats12").
    static std::string ItemUnlockKey(const std::string& assetName, int prefsID);
    /// Lock-state key of a skin: "SkinLock" followed by its id.
    static std::string SkinLockKey(int skinId);

    /// Stores everything a finished round changes in one transaction: one more game, and for a
    /// win one trophy (total and current city) and one more win, and the round's reward in gems.
    static void RecordRound(const RoundResult& result);
    /// Runs `writes` as one transaction: all of them are stored, or none.
    static void Batch(const std::function<void()>& writes);

    /// Raw access for the keys composed at run time; absent keys read 0 / "".
    static int GetInt(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
};
