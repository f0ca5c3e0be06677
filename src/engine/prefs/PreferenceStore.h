#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The player's data directory: $XDG_DATA_HOME/styleduel, else $HOME/.local/share/styleduel,
/// else ./styleduel-data when neither variable is set.
std::filesystem::path DefaultDataDirectory();

enum class PrefKind { Int = 0, Text = 1 };

/// One stored value as listed by PreferenceStore::All().
struct PrefEntry {
    std::string key;
    PrefKind kind = PrefKind::Int;
    int32_t intValue = 0;
    std::string textValue;
};

/// Key-value store of 32-bit integers and strings under text keys, kept in SQLite.
/// Absent keys read 0 / "" (a key holding the other kind also reads the default).
/// Every write is committed when it returns (WAL journal), so a killed process keeps it.
/// A database it cannot read or write faithfully (corrupt, failing the integrity check, in a
/// newer or unsupported format) is moved aside and replaced by a fresh one that gets every
/// value still readable in it; a locked or read-only file is left alone. No call throws.
/// Safe to use from several threads.
class PreferenceStore {
public:
    /// Opens (or creates) the database file `file`, creating its directory. Never null: when
    /// the file cannot be used at all the store runs in memory and an error is logged.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    /// A store that lives in memory only, empty at start.
    static std::unique_ptr<PreferenceStore> OpenInMemory();
    /// The database file that the game keeps in `dataDirectory`.
    static std::filesystem::path FileIn(const std::filesystem::path& dataDirectory);

    /// The process-wide store the game reads and writes. Falls back to a fresh in-memory store
    /// when none was set. The reference stays valid until the next SetCurrent.
    static PreferenceStore& Current();
    /// Replaces the process-wide store (nullptr: the next Current() starts a fresh in-memory
    /// one). Call at start-up or between tests, never while game code holds Current().
    static void SetCurrent(std::unique_ptr<PreferenceStore> store);

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The stored integer, or 0 when the key is absent or holds a string.
    int32_t GetInt(std::string_view key);
    /// The stored string, or "" when the key is absent or holds an integer.
    std::string GetString(std::string_view key);
    /// Whether the key holds a value of either kind.
    bool HasKey(std::string_view key);
    /// Stores an integer under `key`, replacing any value; committed on return (outside a batch).
    void SetInt(std::string_view key, int32_t value);
    /// Stores a string under `key`, replacing any value; committed on return (outside a batch).
    void SetString(std::string_view key, std::string_view value);

    /// Every key, sorted by byte order.
    std::vector<std::string> Keys();
    /// Every stored value, sorted by key.
    std::vector<PrefEntry> All();

    /// Runs `writes` inside one transaction committed when it returns; nests.
    void Batch(const std::function<void()>& writes);

    /// Holds one transaction open for its lifetime; writes in it commit together at the end
    /// (rolled back instead when the scope ends by an exception). Other threads' calls wait.
    class BatchScope {
    public:
        explicit BatchScope(PreferenceStore& store);
        ~BatchScope();
        BatchScope(const BatchScope&) = delete;
        BatchScope& operator=(const BatchScope&) = delete;

    private:
        PreferenceStore& store;
        std::unique_lock<std::recursive_mutex> lock;
        int exceptionsAtStart;
    };

    /// True when the values live in a file (false for in-memory stores and fallbacks).
    bool IsPersistent() const { return persistent; }
    /// The database file, empty for in-memory stores.
    const std::filesystem::path& Path() const { return file; }

private:
    struct Statements;
    enum class OpenOutcome { Ok, Damaged, Unavailable };

    PreferenceStore();
    OpenOutcome OpenFile(const std::filesystem::path& path, std::string& failure);
    void OpenMemory();
    bool Prepare();
    void Close();
    void MoveAside(std::string_view reason);
    std::vector<PrefEntry> ReadableRows();
    void CarryOver(const std::vector<PrefEntry>& rows);
    void Recover(int code, std::string_view during);
    bool IsCorruption(int code) const;
    void BeginBatch();
    void EndBatch(bool commit);
    void WriteRow(std::string_view key, PrefKind kind, int32_t intValue, std::string_view textValue);

    std::recursive_mutex mutex;
    sqlite3* db = nullptr;
    std::unique_ptr<Statements> statements;
    std::filesystem::path file;
    bool persistent = false;
    int batchDepth = 0;
    bool batchFailed = false;
};

}  // namespace engine
