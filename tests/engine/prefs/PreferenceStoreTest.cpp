/*
 * Exercises the preference store against real database files in a throwaway directory, mostly by
 * writing through one store, closing it and checking what a second store or a bare SQLite
 * connection then finds. Reads that go past the store show what is committed, while reads through
 * it show what the running game would see; many tests compare the two. The later tests break
 * something between those steps: the database bytes, the journal, the process, the mount or the
 * free space. Parameterised suites run one test body over several kinds of damage. The log is
 * shared by the whole process, so tests clear it right before the step whose messages they check.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/DataFolderLock.h"
#include "support/ScratchMount.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::PrefEntry;
using engine::PrefKind;
using engine::PreferenceStore;

namespace {

class PreferenceStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal. The unique name keeps test runs that go on side by side out
        // of each other's files.
        char pattern[] = "/tmp/styleduel-prefs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        Log::Clear();
    }
    void TearDown() override {
        // With an error_code, remove_all reports a failed cleanup through the argument instead of
        // throwing out of TearDown.
        std::error_code error;
        fs::remove_all(dir, error);
    }

    // The "data" folder is not made by SetUp. Tests that open a store here rely on Open to create
    // it, while tests that put files or a lock there first must create it themselves.
    fs::path DbPath() const { return dir / "data" / "prefs.sqlite3"; }

    // What the file holds under `key`, read past the store (nullopt: no such row).
    static std::optional<int64_t> InFile(const fs::path& path, const std::string& key) {
        // This separate connection sees committed data only, which is what lets tests tell a
        // finished write from one still pending in a batch. A missing file, a missing table and a
        // missing row all give nullopt: a failed prepare leaves the statement null, and stepping a
        // null statement never returns SQLITE_ROW. A row whose int_value is NULL gives 0, not
        // nullopt, because SQLite converts NULL to 0 in an integer read.
        sqlite3* db = nullptr;
        std::optional<int64_t> value;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key = ?1", -1, &statement, nullptr);
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
            sqlite3_finalize(statement);
        }
        // SQLite usually hands back a handle even when the open fails, so the close is outside the
        // success branch. Closing a null handle does nothing.
        sqlite3_close(db);
        return value;
    }
    std::optional<int64_t> InFile(const std::string& key) const { return InFile(DbPath(), key); }

    // Every file moved aside, journals included.
    std::vector<fs::path> CorruptCopies() const {
        std::vector<fs::path> found;
        // The iterator throws if the folder does not exist, so call this only once a store or the
        // test has created it.
        for (const auto& entry : fs::directory_iterator(DbPath().parent_path())) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
        }
        return found;
    }

    // The databases moved aside, without their journals.
    std::vector<fs::path> CorruptDatabases() const {
        std::vector<fs::path> found;
        for (const fs::path& copy : CorruptCopies()) {
            const std::string name = copy.filename().string();
            // The journals keep their suffix at the very end of the new name, after the
            // ".corrupt-" part, so checking the ending is enough to leave them out.
            if (!name.ends_with("-wal") && !name.ends_with("-shm")) found.push_back(copy);
        }
        return found;
    }

    fs::path dir;
};

TEST_F(PreferenceStoreTest, ValuesRoundTripAndSurviveReopening) {
    // The limits of int32_t catch narrowing or sign errors on the way through SQLite's 64-bit
    // integers. The value 0 equals the default for a missing key, so for that entry the read alone
    // does not prove that it was stored.
    const std::vector<int32_t> ints = {INT32_MIN, -1, 0, 1, 7, INT32_MAX};
    // The samples cover the empty string, a multi-byte UTF-8 character, an embedded newline and a
    // text longer than a 4096-byte database page.
    const std::vector<std::string> texts = {"", " ", "Guest015820", "h\xC3\xA9llo", "two\nlines", std::string(5000, 'x')};
    {
        auto store = PreferenceStore::Open(DbPath());
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->GetInt("never"), 0);
        EXPECT_EQ(store->GetString("never"), "");
        EXPECT_FALSE(store->HasKey("never"));
        for (size_t i = 0; i < ints.size(); ++i) store->SetInt("int" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < texts.size(); ++i) store->SetString("text" + std::to_string(i), texts[i]);
    }
    // The first store was destroyed at the end of the block above, so these reads come from the
    // file and not from memory left over from the writes.
    auto store = PreferenceStore::Open(DbPath());
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->GetInt("int" + std::to_string(i)), ints[i]) << i;
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(store->GetString("text" + std::to_string(i)), texts[i]) << i;
    EXPECT_TRUE(store->HasKey("text0")) << "an empty string is still a stored value";
    EXPECT_FALSE(Log::Contains("moved")) << "a healthy file must not be moved aside";
}

TEST_F(PreferenceStoreTest, AKeyReadAsTheOtherKindReadsTheDefaultAndWritesReplaceTheKind) {
    auto store = PreferenceStore::Open(DbPath());
    store->SetInt("value", 5);
    // A kind mismatch is not an error and converts nothing: the integer 5 does not come back as
    // "5". A key holds a single value, so each later write also removes what the other getter
    // would have returned.
    EXPECT_EQ(store->GetString("value"), "");
    store->SetString("value", "five");
    EXPECT_EQ(store->GetInt("value"), 0);
    EXPECT_EQ(store->GetString("value"), "five");
    store->SetInt("value", 6);
    EXPECT_EQ(store->GetInt("value"), 6);
    EXPECT_EQ(store->GetString("value"), "");
}

TEST_F(PreferenceStoreTest, KeysAndValuesAreStoredVerbatimEvenWhenTheyLookLikeSql) {
    // These would change the meaning of a statement pasted together from strings, act as wildcards
    // in a pattern match, or be taken for a bound parameter. The empty key is included because it
    // is legal and must be listed like the others.
    const std::vector<std::string> keys = {
        "it's", "a;b", "'; DROP TABLE prefs; --", "\"quoted\"", "%_*", "key with spaces", "?1", "",
    };
    {
        auto store = PreferenceStore::Open(DbPath());
        for (const std::string& key : keys) store->SetString(key, key + "' OR '1'='1");
    }
    auto store = PreferenceStore::Open(DbPath());
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    // std::sort orders strings byte by byte, so this also pins the order of Keys() to byte order,
    // with no locale or case folding.
    EXPECT_EQ(store->Keys(), sorted);
    for (const std::string& key : keys) EXPECT_EQ(store->GetString(key), key + "' OR '1'='1") << key;
    EXPECT_EQ(store->GetString("it"), "") << "a prefix must not match";
}

TEST_F(PreferenceStoreTest, AllListsEveryValueWithItsKindSortedByKey) {
    auto store = PreferenceStore::OpenInMemory();
    store->SetInt("b", 2);
    store->SetString("a", "alpha");
    store->SetInt("C", -3);
    std::vector<PrefEntry> all = store->All();
    ASSERT_EQ(all.size(), 3u);
    // Upper case sorts before lower case in byte order: 'C' is 0x43 and 'a' is 0x61, so the result
    // is C, a, b although b was inserted first.
    EXPECT_EQ(all[0].key, "C");
    EXPECT_EQ(all[0].kind, PrefKind::Int);
    EXPECT_EQ(all[0].intValue, -3);
    EXPECT_EQ(all[1].key, "a");
    EXPECT_EQ(all[1].kind, PrefKind::Text);
    EXPECT_EQ(all[1].textValue, "alpha");
    EXPECT_EQ(all[2].key, "b");
    EXPECT_EQ(all[2].intValue, 2);
}

TEST_F(PreferenceStoreTest, EveryWriteIsInTheFileAtOnce) {
    auto writer = PreferenceStore::Open(DbPath());
    writer->SetInt("gemsCount", 50);
    // The writer is still open here, so the value cannot have reached the file through a flush on
    // close.
    EXPECT_EQ(InFile("gemsCount"), 50);
    EXPECT_FALSE(writer->ProgressUnsaved());
}

TEST_F(PreferenceStoreTest, ABatchCommitsAllItsWritesTogetherAtItsEnd) {
    auto store = PreferenceStore::Open(DbPath());
    {
        // The commit comes from this object's destructor at the closing brace, which is why the
        // checks for committed values stand after the block. The Batch call inside joins this
        // scope instead of starting a transaction of its own.
        PreferenceStore::BatchScope outer(*store);
        for (int i = 0; i < 150; ++i) store->SetInt("item" + std::to_string(i), 1);
        store->Batch([&] { store->SetInt("nested", 2); });
        EXPECT_EQ(store->GetInt("item149"), 1) << "the batch reads its own writes";
        EXPECT_EQ(InFile("item0"), std::nullopt) << "nothing is committed before the outer batch ends";
        EXPECT_EQ(InFile("nested"), std::nullopt) << "a nested batch does not commit early";
    }
    EXPECT_EQ(InFile("item0"), 1);
    EXPECT_EQ(InFile("item149"), 1);
    EXPECT_EQ(InFile("nested"), 2);
}

TEST_F(PreferenceStoreTest, ABatchLeftByAnExceptionIsRolledBackAndTheStoreGoesOn) {
    auto store = PreferenceStore::Open(DbPath());
    store->SetInt("kept", 1);
    // The batch both changes an existing key and adds a new one, because undoing them differs:
    // "kept" has to go back to 1, while "lost" has to vanish altogether. The exception must still
    // reach the caller after the rollback.
    EXPECT_THROW(store->Batch([&] {
        store->SetInt("kept", 2);
        store->SetInt("lost", 3);
        throw std::runtime_error("caller failed");
    }),
                 std::runtime_error);
    EXPECT_EQ(store->GetInt("kept"), 1) << "memory is rolled back with the file";
    EXPECT_FALSE(store->HasKey("lost"));
    EXPECT_EQ(InFile("kept"), 1);
    EXPECT_EQ(InFile("lost"), std::nullopt);
    // This write would fail or stay uncommitted if the rollback had left a transaction open. The
    // second store reads the file while the first is still alive.
    store->SetInt("after", 4);
    EXPECT_EQ(PreferenceStore::Open(DbPath())->GetInt("after"), 4);
}

struct Damage {
    // Becomes the last part of the generated test name, so it may hold only letters, digits and
    // underscores and must be unique within the suite.
    const char* name;
    // Damages the database file at `path`, which holds a few hundred rows.
    void (*apply)(const fs::path& path);
};

void WriteGarbage(const fs::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The fixed seed gives the same bytes on every run, so a failure can be repeated. The loop
    // writes 8192 bytes, the size of two 4096-byte pages.
    std::mt19937 rng(7);
    for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(rng()));
}

void TruncateToHalf(const fs::path& path) { fs::resize_file(path, fs::file_size(path) / 2); }

// The SQLite file header is 100 bytes long, so 50 bytes leave it cut in the middle.
void TruncateInsideHeader(const fs::path& path) { fs::resize_file(path, 50); }

void ScrambleSecondPage(const fs::path& path) {
    // Opening with both in and out keeps the existing contents; out alone would truncate the file.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    // Page two starts at byte 4096. The write covers bytes 4112 to 6111, so it stays inside that
    // page and leaves the header, the schema on page one and the file size as they were. The file
    // still looks like a database until this page is read.
    file.seekp(4096 + 16);
    for (int i = 0; i < 2000; ++i) file.put(static_cast<char>(0xA5));
}

class DamagedStoreTest : public PreferenceStoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAFreshStoreWorks) {
    {
        auto store = PreferenceStore::Open(DbPath());
        store->Batch([&] {
            // 400 values of 100 bytes are over 40,000 bytes, so the table spans many pages and
            // both the half truncation and the second page hit real rows.
            for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
        });
    }
    // The rows must all be in the main file before it is damaged, as a leftover journal could
    // supply good copies of the broken pages. The += appends to the file name itself, whereas /
    // would name an entry inside a directory.
    ASSERT_FALSE(fs::exists(fs::path(DbPath()) += "-wal")) << "closing should have checkpointed";
    GetParam().apply(DbPath());
    const uintmax_t damagedSize = fs::file_size(DbPath());

    auto store = PreferenceStore::Open(DbPath());
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(Log::Contains("moved to")) << "the move is logged";
    std::vector<fs::path> copies = CorruptDatabases();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(fs::file_size(copies[0]), damagedSize) << "the damaged file is kept as it was";

    // How many rows can be rescued depends on the damage, so the loop accepts any number, even
    // none. It only insists that a rescued value is whole.
    for (const PrefEntry& entry : store->All()) {
        EXPECT_EQ(entry.textValue, std::string(100, 'v')) << "a value carried over from the damaged file is as written";
    }
    store->SetInt("gemsCount", 50);
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(DbPath())->GetInt("gemsCount"), 50);
    EXPECT_EQ(CorruptDatabases().size(), 1u) << "the fresh store is healthy";
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest,
                         testing::Values(Damage{"Garbage", WriteGarbage}, Damage{"TruncatedToHalf", TruncateToHalf},
                                         Damage{"TruncatedInsideHeader", TruncateInsideHeader},
                                         Damage{"ScrambledPage", ScrambleSecondPage}),
                         [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

void SetHeaderByte(const fs::path& path, std::streamoff offset, char value) {
    // The in and out flags together overwrite one byte in place and leave the rest of the file
    // alone.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(offset);
    file.put(value);
}

// Bytes 18 and 44 of the header: the format SQLite needs to write the file, and the schema format.
void NewerWriteFormat(const fs::path& path) { SetHeaderByte(path, 18, 3); }
// The schema format is a four-byte big-endian number at bytes 44 to 47, so setting its last byte
// to 5 makes the whole number 5. SQLite knows formats 1 to 4 and refuses to read the tables of a
// higher one, hence no rows to carry over in this case.
void UnsupportedSchemaFormat(const fs::path& path) { SetHeaderByte(path, 47, 5); }

// Stores the rows in descending key order and then declares the usual ascending key, which only
// the full integrity check notices; a lookup then misses rows and an upsert adds duplicates.
void RowsOutOfKeyOrder(const fs::path& path) {
    // The temporary store is destroyed at the end of this statement, so the database is closed
    // before the next line deletes it.
    std::vector<PrefEntry> rows = PreferenceStore::Open(path)->All();
    fs::remove(path);
    sqlite3* db = nullptr;
    // A failed ASSERT in a helper returns from the helper only; the calling test is marked as
    // failed but runs on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::string sql =
        "CREATE TABLE prefs(key TEXT NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT, "
        "PRIMARY KEY(key DESC)) WITHOUT ROWID;";
    // Values go into the SQL unescaped, so the rows of the calling test must not contain a single
    // quote. An integer row such as gemsCount with 50 ends in "50, NULL)" and a text row such as
    // PlayerName in "NULL, 'Ann')".
    for (const PrefEntry& row : rows) {
        sql += "INSERT INTO prefs VALUES('" + row.key + "', " + std::to_string(static_cast<int>(row.kind)) + ", " +
               (row.kind == PrefKind::Int ? std::to_string(row.intValue) + ", NULL" : "NULL, '" + row.textValue + "'") +
               ");";
    }
    // Editing sqlite_schema changes only the stored declaration; the rows stay in descending order
    // on disk. The next connection parses the new text and searches the tree as if it were
    // ascending.
    sql += "PRAGMA writable_schema=ON;"
           "UPDATE sqlite_schema SET sql = 'CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
           "int_value INTEGER, text_value TEXT) WITHOUT ROWID' WHERE name = 'prefs';"
           "PRAGMA writable_schema=OFF;";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

struct FaithlessFile {
    const char* name;
    void (*apply)(const fs::path& path);
    // True if a plain scan of the damaged file still yields its rows, in which case the fresh
    // store must contain all of them. False means the fresh store must start empty.
    bool rowsReadable;
};

class FaithlessFileTest : public PreferenceStoreTest, public testing::WithParamInterface<FaithlessFile> {};

// Files SQLite opens without complaint but where a write would not read back.
TEST_P(FaithlessFileTest, IsMovedAsideWithAnErrorAndItsReadableValuesAreCarriedOver) {
    {
        auto store = PreferenceStore::Open(DbPath());
        store->SetInt("gemsCount", 50);
        store->SetInt("TotalCoins", 350);
        store->SetString("PlayerName", "Ann");
        store->SetInt("Music", 1);
    }
    GetParam().apply(DbPath());
    // Cleared after the damage because one of the damage functions opens a store itself; only
    // messages from the next Open should count.
    Log::Clear();

    auto store = PreferenceStore::Open(DbPath());
    ASSERT_TRUE(store->IsPersistent());
    ASSERT_EQ(CorruptDatabases().size(), 1u);
    // All three conditions must hold for the same line. Log::Contains could not show that, since
    // it is asked about one piece of text and not about the level.
    bool errorNamesTheFile = false;
    for (const auto& line : Log::Lines()) {
        errorNamesTheFile |= line.level == engine::LogLevel::Error && line.text.find(DbPath().string()) != std::string::npos &&
                             line.text.find("moved to") != std::string::npos;
    }
    EXPECT_TRUE(errorNamesTheFile);
    if (GetParam().rowsReadable) {
        EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Music", "PlayerName", "TotalCoins", "gemsCount"}));
        EXPECT_EQ(store->GetInt("gemsCount"), 50);
        EXPECT_EQ(store->GetInt("TotalCoins"), 350);
        EXPECT_EQ(store->GetString("PlayerName"), "Ann");
    } else {
        EXPECT_TRUE(store->Keys().empty());
    }
    // One write updates a key that may have been carried over and the other inserts a new one.
    // Both are read back at once and again after reopening, as a faithless file could pass one
    // check and fail the other.
    store->SetInt("gemsCount", 51);
    store->SetString("Later", "kept");
    EXPECT_EQ(store->GetInt("gemsCount"), 51) << "a write reads back at once";
    EXPECT_EQ(store->GetString("Later"), "kept");
    store.reset();
    auto reopened = PreferenceStore::Open(DbPath());
    EXPECT_EQ(reopened->GetInt("gemsCount"), 51);
    EXPECT_EQ(reopened->GetString("Later"), "kept");
    EXPECT_EQ(CorruptDatabases().size(), 1u) << "the fresh store is healthy";
}

INSTANTIATE_TEST_SUITE_P(Files, FaithlessFileTest,
                         testing::Values(FaithlessFile{"NewerWriteFormat", NewerWriteFormat, true},
                                         FaithlessFile{"RowsOutOfKeyOrder", RowsOutOfKeyOrder, true},
                                         FaithlessFile{"UnsupportedSchemaFormat", UnsupportedSchemaFormat, false}),
                         [](const testing::TestParamInfo<FaithlessFile>& info) { return info.param.name; });

TEST_F(PreferenceStoreTest, TheJournalFilesAreMovedAsideWithTheDatabase) {
    fs::create_directories(DbPath().parent_path());
    // The empty suffix stands for the database itself, so three garbage files are written. No
    // store has run yet, which is why the folder is created by hand above.
    for (const char* suffix : {"", "-wal", "-shm"}) WriteGarbage(fs::path(DbPath()) += suffix);
    auto store = PreferenceStore::Open(DbPath());
    std::set<std::string> names;
    for (const fs::path& copy : CorruptCopies()) names.insert(copy.filename().string());
    ASSERT_EQ(names.size(), 3u);
    // The set is sorted and the database name is a prefix of both journal names, so it comes
    // first. Building the other two names from it proves that all three files were moved under one
    // shared name, which SQLite needs to pair a database with its journal.
    const std::string base = *names.begin();
    EXPECT_EQ(base.rfind("prefs.sqlite3.corrupt-", 0), 0u) << base;
    EXPECT_TRUE(names.count(base + "-wal")) << base;
    EXPECT_TRUE(names.count(base + "-shm")) << base;
    store->SetInt("b", 2);
    EXPECT_EQ(store->GetInt("b"), 2);
}

TEST_F(PreferenceStoreTest, AHealthyDatabaseLockedElsewhereIsLeftInPlace) {
    PreferenceStore::Open(DbPath())->SetInt("gemsCount", 50);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &holder), SQLITE_OK);
    // With a write-ahead journal an ordinary writer does not block readers. Exclusive locking mode
    // is what shuts other connections out completely, so Open cannot even read the file.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                   "UPDATE prefs SET int_value = 51 WHERE key = 'gemsCount'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    auto store = PreferenceStore::Open(DbPath());
    EXPECT_FALSE(store->IsPersistent()) << "the game goes on in memory";
    EXPECT_TRUE(CorruptCopies().empty()) << "a lock is not damage";

    ASSERT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    // In exclusive locking mode the lock outlives the COMMIT and is released by closing the
    // connection, so the close has to come before the file is opened again.
    sqlite3_close(holder);
    EXPECT_EQ(PreferenceStore::Open(DbPath())->GetInt("gemsCount"), 51);
}

TEST_F(PreferenceStoreTest, AnUnusableLocationFallsBackToMemory) {
    // The temporary stream is closed at the end of the statement, leaving a regular file where the
    // path needs a folder. This fails for every user, whereas a permission bit would not stop
    // root.
    std::ofstream(dir / "blocker") << "a file where a directory should be";
    auto store = PreferenceStore::Open(dir / "blocker" / "prefs.sqlite3");
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(Log::Contains("in memory"));
    EXPECT_TRUE(Log::Contains("Progress will not be saved"));
    EXPECT_TRUE(store->ProgressUnsaved());
    store->SetInt("gemsCount", 3);
    EXPECT_EQ(store->GetInt("gemsCount"), 3);
    // Both kinds of memory store report IsPersistent() as false. ProgressUnsaved() is what
    // separates a fallback, where the player loses something, from a store that was never meant to
    // be saved.
    EXPECT_FALSE(PreferenceStore::OpenInMemory()->ProgressUnsaved()) << "a store meant for memory saves nothing";
}

TEST_F(PreferenceStoreTest, CurrentFallsBackToAFreshMemoryStoreUntilOneIsSet) {
    // Drops whatever store an earlier test may have set, since the current store is shared by the
    // whole process. The checks below also show that repeated Current() calls return the same
    // fallback store, or x would not still be 1.
    PreferenceStore::SetCurrent(nullptr);
    PreferenceStore::Current().SetInt("x", 1);
    EXPECT_FALSE(PreferenceStore::Current().IsPersistent());
    EXPECT_EQ(PreferenceStore::Current().GetInt("x"), 1);

    PreferenceStore::SetCurrent(PreferenceStore::Open(DbPath()));
    EXPECT_EQ(PreferenceStore::Current().Path(), DbPath());
    PreferenceStore::Current().SetInt("x", 2);
    PreferenceStore::SetCurrent(nullptr);
    EXPECT_EQ(PreferenceStore::Current().GetInt("x"), 0) << "reset gives an empty store";
    EXPECT_EQ(PreferenceStore::Open(DbPath())->GetInt("x"), 2);
}

TEST(DefaultDataDirectoryTest, FollowsXdgDataHomeThenHome) {
    // The environment belongs to the whole process, so the old values are put back at the end.
    // They are copied because setenv may invalidate what getenv returned, and the optional keeps
    // an unset variable apart from an empty one. The checks use EXPECT so that a failure still
    // reaches the restoring loop.
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    setenv("HOME", "/home/ann", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(engine::DefaultDataDirectory(), fs::path("/data/xdg/styleduel"));
    // An empty XDG_DATA_HOME counts as unset, so the result falls back to the folder under HOME,
    // just as it does after unsetenv below.
    setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(engine::DefaultDataDirectory(), fs::path("/home/ann/.local/share/styleduel"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(engine::DefaultDataDirectory(), fs::path("/home/ann/.local/share/styleduel"));
    for (const Saved& entry : saved) {
        if (entry.value) {
            setenv(entry.name, entry.value->c_str(), 1);
        } else {
            unsetenv(entry.name);
        }
    }
}

// The child reports each write after the store call returned; every reported write must be
// found after the kill, whatever moment the kill hit.
struct Report {
    // The step alone tells the parent which keys were written, so no key names need to go through
    // the pipe.
    int32_t step;
    int32_t value;
};

[[noreturn]] void WriteUntilKilled(const fs::path& path, int round, int reportFd) {
    auto store = PreferenceStore::Open(path);
    for (int32_t step = 1;; ++step) {
        // Values grow with each step and each round, so a later write to a key is always larger
        // than an earlier one. In round 2, step 10 writes 2000010 to batch0 through batch4, step
        // 12 writes 2000012 to key5, and step 15 writes only the text.
        const int32_t value = round * 1000000 + step;
        if (step % 10 == 0) {
            store->Batch([&] {
                for (int k = 0; k < 5; ++k) store->SetInt("batch" + std::to_string(k), value);
            });
        } else if (step % 10 == 5) {
            store->SetString("text", std::to_string(value));
        } else {
            store->SetInt("key" + std::to_string(step % 7), value);
        }
        Report report{step, value};
        // A report is far smaller than the size up to which pipe writes are atomic, so the parent
        // gets whole reports or none, even if the kill lands here. _exit ends the child without
        // running the test framework's cleanup copied by fork.
        if (write(reportFd, &report, sizeof report) != sizeof report) _exit(3);
    }
}

TEST_F(PreferenceStoreTest, WritesThatReturnedSurviveAKillAtAnyMoment) {
    std::mt19937 rng(std::random_device{}());
    // All rounds use the same database, so each one also starts from what the previous kill left
    // behind.
    for (int round = 1; round <= 10; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(DbPath(), round, fds[1]);
        }
        // The parent must give up its copy of the write end. Otherwise the pipe would never report
        // end of file after the child's death, and the loop that drains the remaining reports
        // would block forever.
        close(fds[1]);

        std::map<std::string, int32_t> expected;
        int32_t highest = 0;
        // Mirrors the choice of keys in WriteUntilKilled, so the two must change together. Text
        // steps add no expected key but still raise the highest value.
        auto take = [&](const Report& report) {
            highest = std::max(highest, report.value);
            if (report.step % 10 == 0) {
                for (int k = 0; k < 5; ++k) expected["batch" + std::to_string(k)] = report.value;
            } else if (report.step % 10 != 5) {
                expected["key" + std::to_string(report.step % 7)] = report.value;
            }
        };
        Report report{};
        // Blocks until the child has finished one write, so the kill cannot come before there is
        // anything to check. A result of 0 means the child ended without reporting.
        ASSERT_EQ(read(fds[0], &report, sizeof report), static_cast<ssize_t>(sizeof report)) << "child never wrote";
        take(report);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(rng)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone and its file locks are released before the parent
        // opens the database.
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child stopped before it was killed";
        while (read(fds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report)) take(report);
        close(fds[0]);

        auto store = PreferenceStore::Open(DbPath());
        EXPECT_TRUE(CorruptCopies().empty()) << "round " << round << ": a kill must not damage the file";
        for (const auto& [key, value] : expected) {
            // A lost write shows up as a smaller number, either an earlier step or a value from a
            // previous round. In the other direction, the child reports each step before starting
            // the next, so at most one unreported step, highest + 1, can be in the file; the bound
            // of 10 leaves slack.
            const int32_t stored = store->GetInt(key);
            EXPECT_GE(stored, value) << "round " << round << ": lost the write of " << key;
            // Only the write in flight at the kill may be there unreported.
            EXPECT_LE(stored, highest + 10) << "round " << round << ": " << key;
        }
        EXPECT_GT(expected.size(), 0u);
    }
}


// Writes through a store in a child that then dies without closing it, as a killed game does:
// one batch (checkpointed), then `singles` plain writes left in the journal.
void WriteAndDie(const fs::path& path, int singles) {
    pid_t child = fork();
    if (child == 0) {
        auto store = PreferenceStore::Open(path);
        store->Batch([&] {
            for (int i = 0; i < 20; ++i) store->SetInt("round" + std::to_string(i), 1);
        });
        // Moves the batch into the main database before the single writes begin, so that damage to
        // the journal can only touch the singles.
        store->WaitForCheckpoint();
        // Two values of 3000 bytes do not fit in one 4096-byte page, so the singles spread over
        // several pages and the journal gets several frames.
        for (int i = 0; i < singles; ++i) store->SetString("single" + std::to_string(i), std::string(3000, 's'));
        // _exit skips destructors, so the store is never closed and the journal is not folded into
        // the database.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
}

struct JournalDamage {
    const char* name;
    void (*apply)(const fs::path& wal);
};

class JournalLossTest : public PreferenceStoreTest, public testing::WithParamInterface<JournalDamage> {};

TEST_P(JournalLossTest, IsLoggedWithThePagesLostAndTheLastBatchSurvives) {
    WriteAndDie(DbPath(), 6);
    const fs::path wal = fs::path(DbPath()) += "-wal";
    ASSERT_TRUE(fs::exists(wal)) << "the child left its journal";
    GetParam().apply(wal);
    Log::Clear();

    auto store = PreferenceStore::Open(DbPath());
    bool warned = false;
    for (const auto& line : Log::Lines()) {
        warned |= line.level == engine::LogLevel::Warning && line.text.find("pages were lost") != std::string::npos;
    }
    EXPECT_TRUE(warned) << "the rollback to the last checkpoint is logged";
    for (int i = 0; i < 20; ++i) EXPECT_EQ(store->GetInt("round" + std::to_string(i)), 1) << "a checkpointed batch is kept";
    // Only the last single is checked. Frames before the break can still be replayed, so earlier
    // singles may survive when the journal is damaged and not deleted.
    EXPECT_FALSE(store->HasKey("single5")) << "SQLite's own behaviour: the journal's later pages are gone";
    EXPECT_TRUE(CorruptCopies().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Journals, JournalLossTest,
    testing::Values(JournalDamage{"Deleted", [](const fs::path& wal) { fs::remove(wal); }},
                    // A byte inside the second frame's page breaks the checksum chain there.
                    JournalDamage{"Damaged",
                                  [](const fs::path& wal) {
                                      std::fstream file(wal, std::ios::binary | std::ios::in | std::ios::out);
                                      // The journal has a 32-byte header, and each frame is a
                                      // 24-byte header plus a 4096-byte page. The offset is 32 +
                                      // 4120 + 24 + 100 = 4276, which is byte 100 of the second
                                      // page. Each checksum builds on the one before, so recovery
                                      // stops at this frame and ignores the later ones too.
                                      file.seekp(32 + (24 + 4096) + 24 + 100);
                                      file.put('\x5A');
                                      file.put('\xA5');
                                  }}),
    [](const testing::TestParamInfo<JournalDamage>& info) { return info.param.name; });

TEST_F(PreferenceStoreTest, AnIntactJournalLeftByAKillIsNotReportedAsALoss) {
    // The same child and the same number of writes as in the journal loss test, but with no
    // damage, so the warning there cannot come merely from finding a leftover journal.
    WriteAndDie(DbPath(), 6);
    Log::Clear();
    auto store = PreferenceStore::Open(DbPath());
    EXPECT_TRUE(store->HasKey("single5"));
    EXPECT_FALSE(Log::Contains("lost"));
}

// Values in a data folder that is then seen read-only, as a read-only mount shows it.
class ReadOnlyFolderTest : public PreferenceStoreTest, public testing::WithParamInterface<bool> {};

TEST_P(ReadOnlyFolderTest, ShowsEverySavedValueKeepsChangesInMemoryAndSaysSo) {
    const bool leftByAKill = GetParam();
    if (std::string why = testsupport::ScratchMount::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    // Both branches leave round0 to round19 and a key named single1, so the checks below hold for
    // either. They differ in whether single1 sits in a leftover journal or in the cleanly closed
    // database.
    if (leftByAKill) {
        WriteAndDie(DbPath(), 2);
    } else {
        auto store = PreferenceStore::Open(DbPath());
        store->Batch([&] {
            for (int i = 0; i < 20; ++i) store->SetInt("round" + std::to_string(i), 1);
        });
        store->SetString("single1", "kept");
    }
    std::string why;
    // The view shows the same folder under a second path and the original stays writable. It is
    // declared before the store, so the store is destroyed first and never outlives its mount.
    auto view = testsupport::ScratchMount::ReadOnlyView(DbPath().parent_path(), dir / "ro", why);
    if (!view) GTEST_SKIP() << why;
    Log::Clear();

    auto store = PreferenceStore::Open(dir / "ro" / "prefs.sqlite3");
    // Persistent here means backed by a file, not that writes reach it. ProgressUnsaved() is
    // therefore true from the start, before anything has been written.
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->IsReadOnly());
    EXPECT_TRUE(store->ProgressUnsaved());
    EXPECT_TRUE(Log::Contains("Progress will not be saved"));
    EXPECT_EQ(store->GetInt("round19"), 1);
    EXPECT_TRUE(store->HasKey("single1")) << "the journal's values are read too";

    store->Batch([&] { store->SetInt("round0", 2); });
    store->SetInt("gemsCount", 60);
    EXPECT_EQ(store->GetInt("round0"), 2) << "the run goes on with its own values";
    EXPECT_EQ(store->GetInt("gemsCount"), 60);
    EXPECT_TRUE(CorruptCopies().empty());
    store.reset();
    // Reads through the original path, so it sees the real file and not the values the store kept
    // in memory.
    EXPECT_EQ(InFile("round0"), 1) << "the file is untouched";
}

INSTANTIATE_TEST_SUITE_P(Files, ReadOnlyFolderTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("LeftByAKill") : std::string("ClosedCleanly");
                         });

class FullDiskTest : public PreferenceStoreTest {
protected:
    void SetUp() override {
        PreferenceStoreTest::SetUp();
        // A skip in SetUp also skips the test body, but TearDown still runs, so it has to cope
        // with a null disk.
        if (std::string why = testsupport::ScratchMount::Unavailable(); !why.empty()) GTEST_SKIP() << why;
        std::string why;
        disk = testsupport::ScratchMount::Tmpfs(dir / "disk", "1m", why);
        if (!disk) GTEST_SKIP() << why;
    }
    void TearDown() override {
        // The mount has to go before the base class deletes the directory, because a mounted
        // folder cannot be removed.
        disk.reset();
        PreferenceStoreTest::TearDown();
    }
    fs::path File() const { return dir / "disk" / "prefs.sqlite3"; }
    fs::path Filler() const { return dir / "disk" / "filler"; }

    std::unique_ptr<testsupport::ScratchMount> disk;
};

TEST_F(FullDiskTest, AFailedCommitKeepsTheValuesInMemoryAndTheNextWriteSavesThemAllTogether) {
    auto store = PreferenceStore::Open(File());
    store->SetInt("gemsCount", 50);
    testsupport::FillDisk(Filler());
    Log::Clear();

    // The 60 texts come to 240,000 bytes, too much for a filled disk yet well within its 1 MB once
    // the filler is gone. gemsCount is written last and already has 50 in the file, so a partly
    // saved batch would show up as TotalGames present or gemsCount changed.
    store->Batch([&] {
        store->SetInt("TotalGames", 1);
        for (int i = 0; i < 60; ++i) store->SetString("big" + std::to_string(i), std::string(4000, 'b'));
        store->SetInt("gemsCount", 150);
    });
    EXPECT_TRUE(store->ProgressUnsaved());
    EXPECT_TRUE(Log::Contains("Progress will not be saved"));
    EXPECT_EQ(store->GetInt("gemsCount"), 150) << "the run goes on with the values it wrote";
    EXPECT_EQ(store->GetInt("TotalGames"), 1);
    EXPECT_EQ(InFile(File(), "gemsCount"), 50) << "the file holds none of the round";
    EXPECT_EQ(InFile(File(), "TotalGames"), std::nullopt);
    store->SetInt("ticketsCount", 2);
    EXPECT_TRUE(store->ProgressUnsaved()) << "still full";

    fs::remove(Filler());
    // The test makes an ordinary write after freeing the space, and that one write must also bring
    // in the failed batch and the ticketsCount value written while the disk was still full.
    store->SetInt("Trophies", 1);
    EXPECT_FALSE(store->ProgressUnsaved()) << "a write that succeeds ends the warning";
    EXPECT_TRUE(Log::Contains("saving works again"));
    store.reset();
    auto reopened = PreferenceStore::Open(File());
    EXPECT_EQ(reopened->GetInt("gemsCount"), 150);
    EXPECT_EQ(reopened->GetInt("TotalGames"), 1);
    EXPECT_EQ(reopened->GetInt("ticketsCount"), 2);
    EXPECT_EQ(reopened->GetString("big59"), std::string(4000, 'b'));
    EXPECT_EQ(reopened->GetInt("Trophies"), 1);
}

TEST_F(FullDiskTest, AFreshStoreOnAFullDiskWorksInMemoryAndIsSavedOnceThereIsRoom) {
    testsupport::FillDisk(Filler());
    auto store = PreferenceStore::Open(File());
    // A full disk at opening is not treated like an unusable location: the store keeps its link to
    // the file, so a later write can still save what was held in memory.
    EXPECT_TRUE(store->IsPersistent());
    store->SetInt("gemsCount", 50);
    EXPECT_TRUE(store->ProgressUnsaved());
    EXPECT_EQ(store->GetInt("gemsCount"), 50);

    fs::remove(Filler());
    store->SetString("playerName", "Ann");
    EXPECT_FALSE(store->ProgressUnsaved());
    store.reset();
    auto reopened = PreferenceStore::Open(File());
    EXPECT_EQ(reopened->GetInt("gemsCount"), 50);
    EXPECT_EQ(reopened->GetString("playerName"), "Ann");
}

TEST_F(PreferenceStoreTest, ADataFolderIsHeldByOneOwnerAtATime) {
    fs::create_directories(dir / "data");
    engine::DataFolderLock::Outcome outcome;
    std::string why;
    auto first = engine::DataFolderLock::TryAcquire(dir / "data", outcome, why);
    ASSERT_NE(first, nullptr) << why;
    EXPECT_EQ(outcome, engine::DataFolderLock::Outcome::Held);
    // The second attempt comes from the same process, so the lock has to exclude other owners
    // within a process as well as other processes.
    EXPECT_EQ(engine::DataFolderLock::TryAcquire(dir / "data", outcome, why), nullptr);
    EXPECT_EQ(outcome, engine::DataFolderLock::Outcome::HeldElsewhere);
    first.reset();
    EXPECT_NE(engine::DataFolderLock::TryAcquire(dir / "data", outcome, why), nullptr) << "released with its owner";
    // A missing folder also returns null, so callers must look at the outcome to tell a folder in
    // use from one that cannot be locked.
    EXPECT_EQ(engine::DataFolderLock::TryAcquire(dir / "missing", outcome, why), nullptr);
    EXPECT_EQ(outcome, engine::DataFolderLock::Outcome::Unavailable);
}

// Run under ThreadSanitizer in CI: the store's own lock, batches against readers.
TEST_F(PreferenceStoreTest, ThreadsSeeWholeBatchesOnly) {
    auto store = PreferenceStore::Open(DbPath());
    std::atomic<bool> torn{false};
    std::thread reader([&] {
        for (int i = 0; i < 2000; ++i) {
            // The scope keeps the writer out between the two reads. Without it a batch could
            // commit in between and give, say, a = 5 and b = 6 although each batch was whole.
            // Before the first batch both keys are missing and read as 0, which also counts as
            // equal.
            PreferenceStore::BatchScope scope(*store);
            if (store->GetInt("a") != store->GetInt("b")) torn = true;
        }
    });
    for (int value = 1; value <= 200; ++value) {
        store->Batch([&] {
            store->SetInt("a", value);
            store->SetInt("b", value);
        });
    }
    // The thread uses the store and the flag by reference, so it has to finish before the flag is
    // judged and before either is destroyed.
    reader.join();
    EXPECT_FALSE(torn);
    EXPECT_EQ(InFile("b"), 200);
}

}  // namespace
