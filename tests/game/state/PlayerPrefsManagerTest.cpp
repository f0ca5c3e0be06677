/*
 * Checks the preference accessors against the key-value store beneath them, often writing through
 * one side and reading through the other so that a wrong key or a cached value shows up. The
 * integer accessors share a table that pairs each getter and setter with its key and its value on
 * an empty store. The player name, avatar path and composed keys have tests of their own. The
 * current store is global, so the fixture replaces it around each test, and the disk test swaps in
 * one backed by a file.
 */
#include "game/state/PlayerPrefsManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/prefs/PreferenceStore.h"

namespace fs = std::filesystem;
using engine::PreferenceStore;

namespace {

// Each test starts on an empty in-memory store, so no value leaks from one test to the next and
// nothing touches the disk unless a test opens a file itself.
class PlayerPrefsManagerTest : public testing::Test {
protected:
    void SetUp() override { PreferenceStore::SetCurrent(PreferenceStore::OpenInMemory()); }
    void TearDown() override { PreferenceStore::SetCurrent(nullptr); }
    PreferenceStore& Store() { return PreferenceStore::Current(); }
};

// One integer preference: the key it must use, its two accessors as plain function pointers, and
// the value read when nothing is stored.
struct IntAccessor {
    const char* key;
    int (*read)();
    void (*write)(int);
    int freshValue;
};

// Getter and setter are overloads of one name, so the casts state which one each pointer takes.
// The key is passed separately because it can differ from the name: trophiesCount is stored under
// "Trophies".
#define ACCESSOR(name, key, fresh)                                                                \
    IntAccessor {                                                                                 \
        key, static_cast<int (*)()>(&PlayerPrefsManager::name),                                   \
            static_cast<void (*)(int)>(&PlayerPrefsManager::name), fresh                          \
    }

// requiredTrophies is the one entry whose fresh value is not 0. A new integer accessor needs a row
// here to be covered by the table tests.
const IntAccessor kAccessors[] = {
    ACCESSOR(trophiesCount, "Trophies", 0),         ACCESSOR(gemsCount, "gemsCount", 0),
    ACCESSOR(ticketsCount, "ticketsCount", 0),      ACCESSOR(SoundPref, "SoundPref", 0),
    ACCESSOR(MusicPref, "MusicPref", 0),            ACCESSOR(VibratePref, "VibratePref", 0),
    ACCESSOR(playerAvatar, "playerAvatar", 0),      ACCESSOR(MapAreaCount, "MapAreaCount", 0),
    ACCESSOR(PlayerSkin, "PlayerSkin", 0),          ACCESSOR(currentTrophies, "currentTrophies", 0),
    ACCESSOR(requiredTrophies, "requiredTrophies", 7), ACCESSOR(currentCity, "currentCity", 0),
    ACCESSOR(currentReward, "currentReward", 0),    ACCESSOR(TotalWins, "TotalWins", 0),
    ACCESSOR(TotalGames, "TotalGames", 0),          ACCESSOR(tutorialPrefs, "tutorialPrefs", 0),
    ACCESSOR(rateUsPrefs, "rateUsPrefs", 0),        ACCESSOR(privacyOpener, "privacyOpener", 0),
};

#undef ACCESSOR

TEST_F(PlayerPrefsManagerTest, AFreshInstallReadsTheDefaultsAndWritesOnlyThePlayerName) {
    for (const IntAccessor& accessor : kAccessors) EXPECT_EQ(accessor.read(), accessor.freshValue) << accessor.key;
    EXPECT_EQ(PlayerPrefsManager::playerAvatarPath(), "Avatar/0");
    EXPECT_TRUE(Store().Keys().empty()) << "integer reads never write, not even requiredTrophies' 7";
    // This read must come after the check for an empty store, because reading a missing name also
    // writes the guest name.
    EXPECT_EQ(PlayerPrefsManager::playerName(), "Guest015820");
    EXPECT_EQ(Store().Keys(), std::vector<std::string>{"playerName"});
    EXPECT_EQ(Store().GetString("playerName"), "Guest015820");
}

TEST_F(PlayerPrefsManagerTest, EveryAccessorUsesItsOwnKeyAndReadsTheStoreEveryTime) {
    for (const IntAccessor& accessor : kAccessors) {
        accessor.write(42);
        EXPECT_EQ(Store().GetInt(accessor.key), 42) << accessor.key;
        // Writing behind the accessor's back shows that the next read goes to the store: a cached
        // value would still give 42, and a range check might reject -5.
        Store().SetInt(accessor.key, -5);
        EXPECT_EQ(accessor.read(), -5) << accessor.key << ": no caching and no range check";
    }
    // The store began empty and each row wrote one key, so two rows sharing a key would leave
    // fewer keys than rows.
    EXPECT_EQ(Store().Keys().size(), std::size(kAccessors)) << "no two accessors share a key";
    PlayerPrefsManager::playerName("Ann");
    EXPECT_EQ(Store().GetString("playerName"), "Ann");
}

TEST_F(PlayerPrefsManagerTest, RequiredTrophiesReadsSevenForAStoredZero) {
    struct Case {
        int stored;
        int read;
    };
    // A stored 0 reads the same as a missing value and gives 7. The -1 case shows that the rule is
    // "equal to zero", not "zero or less".
    for (Case c : {Case{0, 7}, Case{14, 14}, Case{-1, -1}}) {
        PlayerPrefsManager::requiredTrophies(c.stored);
        EXPECT_EQ(PlayerPrefsManager::requiredTrophies(), c.read) << c.stored;
        EXPECT_EQ(Store().GetInt("requiredTrophies"), c.stored) << "the read never writes";
    }
}

TEST_F(PlayerPrefsManagerTest, OnlyAnEmptyPlayerNameIsReplacedByTheGuestName) {
    struct Case {
        const char* stored;
        const char* read;
    };
    // The single space is kept as it is, so the name is not trimmed before the test for emptiness.
    for (Case c : {Case{"", "Guest015820"}, Case{" ", " "}, Case{"Ann", "Ann"}}) {
        PlayerPrefsManager::playerName(c.stored);
        EXPECT_EQ(PlayerPrefsManager::playerName(), c.read) << '"' << c.stored << '"';
        // This check follows the read on purpose: for the empty name it is the read that puts the
        // guest name in the store.
        EXPECT_EQ(Store().GetString("playerName"), c.read) << '"' << c.stored << '"';
    }
}

TEST_F(PlayerPrefsManagerTest, AvatarPathFollowsTheStoredIndexUnchecked) {
    // No upper or lower limit applies, so -1 gives "Avatar/-1".
    for (int avatar : {3, 12, -1}) {
        PlayerPrefsManager::playerAvatar(avatar);
        EXPECT_EQ(PlayerPrefsManager::playerAvatarPath(), "Avatar/" + std::to_string(avatar));
    }
}

TEST_F(PlayerPrefsManagerTest, ComposedKeysAreNameFollowedByThePlainDecimalId) {
    // There is no separator or padding between name and id, and a minus sign is kept, as in
    // "Hats-3".
    EXPECT_EQ(PlayerPrefsManager::ItemUnlockKey("Hats", 0), "Hats0");
    EXPECT_EQ(PlayerPrefsManager::ItemUnlockKey("Hats", 12), "Hats12");
    EXPECT_EQ(PlayerPrefsManager::ItemUnlockKey("Hats", -3), "Hats-3");
    EXPECT_EQ(PlayerPrefsManager::SkinLockKey(4), "SkinLock4");

    EXPECT_EQ(PlayerPrefsManager::GetInt("Hats0"), 0) << "locked before the gameplay scene writes it";
    PlayerPrefsManager::SetInt(PlayerPrefsManager::ItemUnlockKey("Hats", 0), 1);
    EXPECT_EQ(PlayerPrefsManager::GetInt("Hats0"), 1);
    // "Hats0" and "Hats12" share a prefix but are separate keys, so unlocking one leaves the other
    // at 0.
    EXPECT_EQ(PlayerPrefsManager::GetInt("Hats12"), 0);
    PlayerPrefsManager::SetString("custom", "v");
    EXPECT_EQ(PlayerPrefsManager::GetString("custom"), "v");
}

TEST_F(PlayerPrefsManagerTest, WritesAreOnDiskWhenTheAccessorReturns) {
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/styleduel-prefs-manager-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path file = PreferenceStore::FileIn(pattern);
    PreferenceStore::SetCurrent(PreferenceStore::Open(file));
    // The empty file reads 0, so 0 + 50 is what must be stored.
    PlayerPrefsManager::gemsCount(PlayerPrefsManager::gemsCount() + 50);
    PlayerPrefsManager::playerName("Zoe");
    // The file is opened a second time while the first store is still current, so the value cannot
    // come from that store's memory.
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("gemsCount"), 50) << "seen by another connection at once";
    PreferenceStore::SetCurrent(PreferenceStore::Open(file));
    EXPECT_EQ(PlayerPrefsManager::gemsCount(), 50);
    EXPECT_EQ(PlayerPrefsManager::playerName(), "Zoe");
    // The current store is dropped before its directory is deleted.
    PreferenceStore::SetCurrent(nullptr);
    fs::remove_all(pattern);
}

}  // namespace
