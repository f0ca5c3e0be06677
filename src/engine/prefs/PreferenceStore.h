#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class WalCheckpointer;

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
/// Every value is read into memory when the store opens and reads are answered from there: the
/// store assumes it is the file's only writer (the game holds the data folder's lock).
/// Every write is committed when it returns (WAL journal), so a killed process keeps it. A
/// write that cannot be committed (a full disk, a read-only file) stays in memory, so the run
/// goes on consistently; every later write retries all such values in one transaction, and
/// ProgressUnsaved() tells the game meanwhile.
/// A database it cannot read or write faithfully (corrupt, failing the integrity check, in a
/// newer or unsupported format) is moved aside and replaced by a fresh one that gets every
/// value still readable in it; a locked or read-only file is left alone. No call throws.
/// Safe to use from several threads.
class PreferenceStore {
public:
    /// Opens (or creates) the database file `file`, creating its directory. Never null: a file
    /// that can only be read is opened read-only, and when the file cannot be used at all the
    /// store runs in memory; either way an error is logged and ProgressUnsaved() is true.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    /// A store that lives in memory only, empty at start (by choice: nothing counts as unsaved).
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

    /// Returns once the checkpoints that finished batches asked for have run. A batch copies
    /// the journal into the database on a worker thread, so the caller never waits for the disk.
    void WaitForCheckpoint();

    /// Every key, sorted by byte order.
    std::vector<std::string> Keys();
    /// Every stored value, sorted by key.
    std::vector<PrefEntry> All();

    /// Runs `writes` inside one transaction committed when it returns; nests.
    void Batch(const std::function<void()>& writes);

    /// Holds one transaction open for its lifetime; writes in it commit together at the end,
    /// or not at all (rolled back, memory included, when the scope ends by an exception).
    /// Other threads' calls wait.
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

    /// True when the values come from a file (read-only included; false in memory).
    bool IsPersistent() const { return persistent; }
    /// True when the file was opened read-only: this run's writes stay in memory.
    bool IsReadOnly() const { return readOnly; }
    /// True while some value written this run is not in the file: a read-only file, a file that
    /// could not be used, or a commit that failed and has not yet succeeded on a retry.
    bool ProgressUnsaved() const { return unsavedFlag.load(std::memory_order_relaxed); }
    /// The database file, empty for in-memory stores.
    const std::filesystem::path& Path() const { return file; }

private:
    struct Statements;
    struct Value {
        PrefKind kind = PrefKind::Int;
        int32_t intValue = 0;
        std::string textValue;
        bool operator==(const Value&) const = default;
    };
    struct Undo {
        std::string key;
        std::optional<Value> before;
        bool wasPending;
    };
    enum class OpenOutcome { Ok, Damaged, Unavailable };

    PreferenceStore();
    OpenOutcome OpenFile(const std::filesystem::path& path, std::string& failure);
    bool OpenReadOnly(const std::filesystem::path& path);
    void OpenMemoryFallback(std::string_view why);
    bool PrepareForWrites();
    bool Prepare();
    void Close();
    void MoveAside(std::string_view reason);
    std::vector<PrefEntry> ReadableRows();
    bool LoadValues();
    void CarryOver(const std::vector<PrefEntry>& rows);
    bool Recover(int code);
    bool IsCorruption(int code) const;
    void BeginBatch();
    void EndBatch(bool commit);
    void Write(std::string_view key, Value value);
    void Save(bool checkpoint);
    int CommitPending();
    void MarkUnsaved(const std::string& why);
    void MarkSaved();

    std::recursive_mutex mutex;
    sqlite3* db = nullptr;
    std::unique_ptr<Statements> statements;
    std::unique_ptr<WalCheckpointer> checkpointer;
    std::filesystem::path file;
    bool persistent = false;
    bool readOnly = false;
    // A memory store standing in for a file that could not be used: its writes count as unsaved.
    bool memoryFallback = false;
    int lastFailureCode = 0;
    std::map<std::string, Value, std::less<>> values;
    // Keys whose value in `values` is not in the file yet.
    std::set<std::string, std::less<>> pending;
    // What the open batch changed, oldest first, so a rolled-back batch leaves memory as it was.
    std::vector<Undo> batchUndo;
    int batchDepth = 0;
    bool batchFailed = false;
    std::atomic<bool> unsavedFlag{false};
};

}  // namespace engine
