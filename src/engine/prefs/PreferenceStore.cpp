#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <exception>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT"
    ") WITHOUT ROWID";

constexpr const char* kSelectOne = "SELECT kind, int_value, text_value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "text_value = excluded.text_value";
constexpr const char* kSelectAll = "SELECT key, kind, int_value, text_value FROM prefs ORDER BY key";
// In the table's own order: a damaged table may not be able to sort.
constexpr const char* kSalvageAll = "SELECT key, kind, int_value, text_value FROM prefs";

std::string ErrorText(sqlite3* db, int code) {
    std::string text = sqlite3_errstr(code);
    if (db != nullptr) {
        const char* message = sqlite3_errmsg(db);
        if (message != nullptr && text != message) text += std::string(" (") + message + ")";
    }
    return text;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &parts);
    return buffer;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC is enough: every bound view outlives the step that reads it.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (text == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Resets a cached statement when the call that used it ends, whatever path it leaves by.
class Use {
public:
    explicit Use(sqlite3_stmt* statement) : statement(statement) {}
    ~Use() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

private:
    sqlite3_stmt* statement;
};

struct CurrentSlot {
    std::mutex mutex;
    std::unique_ptr<PreferenceStore> store;
};

CurrentSlot& TheCurrentSlot() {
    static CurrentSlot slot;
    return slot;
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] != '\0') {
        return std::filesystem::path(xdg) / "styleduel";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "styleduel";
    }
    return std::filesystem::path("styleduel-data");
}

struct PreferenceStore::Statements {
    sqlite3_stmt* selectOne = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* selectAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    ~Statements() {
        for (sqlite3_stmt* statement : {selectOne, upsert, selectAll, begin, commit, rollback}) {
            sqlite3_finalize(statement);
        }
    }
};

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() {
    std::lock_guard guard(mutex);
    Close();
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& path) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        Log::Error("preference store: cannot create " + path.parent_path().string() + ": " + error.message() +
                   "; values are kept in memory only");
        store->OpenMemory();
        return store;
    }
    std::lock_guard guard(store->mutex);
    std::string failure;
    OpenOutcome outcome = store->OpenFile(path, failure);
    std::vector<PrefEntry> rescued;
    if (outcome == OpenOutcome::Damaged) {
        rescued = store->ReadableRows();
        store->MoveAside(failure);
        outcome = store->OpenFile(path, failure);
    }
    if (outcome != OpenOutcome::Ok) {
        Log::Error("preference store: cannot use " + path.string() + "; values are kept in memory only");
        store->OpenMemory();
    }
    if (!rescued.empty()) store->CarryOver(rescued);
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    std::lock_guard guard(store->mutex);
    store->OpenMemory();
    return store;
}

std::filesystem::path PreferenceStore::FileIn(const std::filesystem::path& dataDirectory) {
    return dataDirectory / "prefs.sqlite3";
}

PreferenceStore& PreferenceStore::Current() {
    CurrentSlot& slot = TheCurrentSlot();
    std::lock_guard guard(slot.mutex);
    if (!slot.store) slot.store = OpenInMemory();
    return *slot.store;
}

void PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore> store) {
    CurrentSlot& slot = TheCurrentSlot();
    std::unique_ptr<PreferenceStore> previous;
    {
        std::lock_guard guard(slot.mutex);
        previous = std::move(slot.store);
        slot.store = std::move(store);
    }
}

PreferenceStore::OpenOutcome PreferenceStore::OpenFile(const std::filesystem::path& path, std::string& failure) {
    Close();
    failure.clear();
    file = path;
    persistent = true;
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
    if (code != SQLITE_OK) {
        failure = ErrorText(db, code);
        Log::Warning("preference store: cannot open " + path.string() + ": " + failure);
        std::error_code error;
        bool unreadableFile = (code & 0xff) == SQLITE_CANTOPEN && std::filesystem::is_regular_file(path, error);
        return unreadableFile || IsCorruption(code) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);

    // A file that is not a database, one in a format this SQLite cannot use, or a table of
    // another shape is damage (SQLite answers a plain SQLITE_ERROR for those); a lock held
    // elsewhere, a full disk or a read-only location are not, and the file is left alone.
    OpenOutcome outcome = OpenOutcome::Ok;
    auto fail = [&](int failedCode) {
        failure = ErrorText(db, failedCode);
        bool damaged = IsCorruption(failedCode) || (failedCode & 0xff) == SQLITE_ERROR;
        outcome = damaged ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
    };

    // The journal mode pragma is the first statement that reads the file.
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        if (ColumnText(statement, 0) != "wal") {
            Log::Warning("preference store: " + path.string() + " cannot use a WAL journal; using " +
                         ColumnText(statement, 0));
        }
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    statement = nullptr;
    if (code != SQLITE_OK) fail(code);

    if (failure.empty()) {
        code = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) fail(code);
    }
    // The full check, not quick_check: rows out of key order pass quick_check, and there an
    // upsert adds a second row that the lookup then misses. It costs little at this size
    // (bench_prefs: BM_OpenExistingStore).
    if (failure.empty()) {
        code = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &statement, nullptr);
        if (code == SQLITE_OK) code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            std::string verdict = ColumnText(statement, 0);
            if (verdict != "ok") {
                failure = "integrity check failed: " + verdict;
                outcome = OpenOutcome::Damaged;
            }
        } else {
            fail(code);
        }
        sqlite3_finalize(statement);
    }
    // SQLite opens a file it may read but not write (a newer write format) read-only without an
    // error; every write would then fail. Writable on disk, such a file is damage; otherwise it
    // is a read-only location.
    if (failure.empty() && sqlite3_db_readonly(db, "main") == 1) {
        if (::access(path.c_str(), W_OK) == 0) {
            failure = "it can be read but not written (a newer file format)";
            outcome = OpenOutcome::Damaged;
        } else {
            failure = "the file is read-only";
            outcome = OpenOutcome::Unavailable;
        }
    }
    if (failure.empty()) {
        code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) fail(code);
    }
    if (failure.empty() && !Prepare()) fail(sqlite3_extended_errcode(db));

    if (!failure.empty()) {
        // The connection stays open: closing it now would let SQLite delete the journal files
        // that MoveAside keeps with the damaged database.
        Log::Warning("preference store: " + path.string() +
                     (outcome == OpenOutcome::Damaged ? " is damaged: " : " cannot be used now: ") + failure);
        statements.reset();
    }
    return outcome;
}

void PreferenceStore::OpenMemory() {
    Close();
    file.clear();
    persistent = false;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) ==
            SQLITE_OK &&
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK && Prepare()) {
        return;
    }
    // Only an out-of-memory condition gets here; every call then answers with the defaults.
    Log::Error("preference store: cannot start an in-memory store: " + ErrorText(db, sqlite3_errcode(db)));
    Close();
}

bool PreferenceStore::Prepare() {
    auto prepared = std::make_unique<Statements>();
    auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
    };
    if (!prepare(kSelectOne, &prepared->selectOne) || !prepare(kUpsert, &prepared->upsert) ||
        !prepare(kSelectAll, &prepared->selectAll) || !prepare("BEGIN IMMEDIATE", &prepared->begin) ||
        !prepare("COMMIT", &prepared->commit) || !prepare("ROLLBACK", &prepared->rollback)) {
        return false;
    }
    statements = std::move(prepared);
    return true;
}

void PreferenceStore::Close() {
    statements.reset();
    if (db != nullptr) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
}

void PreferenceStore::MoveAside(std::string_view reason) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        Close();
        return;
    }
    std::filesystem::path target = WithSuffix(file, ".corrupt-" + UtcStamp());
    for (int attempt = 2; std::filesystem::exists(target, error); ++attempt) {
        target = WithSuffix(file, ".corrupt-" + UtcStamp() + "-" + std::to_string(attempt));
    }
    // The journal files travel with the database so the set can still be examined later.
    for (const char* suffix : {"-wal", "-shm", ""}) {
        std::filesystem::path from = WithSuffix(file, suffix);
        if (!std::filesystem::exists(from, error)) continue;
        std::filesystem::rename(from, WithSuffix(target, suffix), error);
        if (error) Log::Warning("preference store: cannot move " + from.string() + " aside: " + error.message());
    }
    // Only now, with the files renamed, may SQLite's clean-up on close touch the old names.
    Close();
    Log::Error("preference store: " + file.string() + " was moved to " + target.string() + " because " +
               std::string(reason) + "; starting a fresh store");
}

std::vector<PrefEntry> PreferenceStore::ReadableRows() {
    std::vector<PrefEntry> rows;
    if (db == nullptr) return rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, kSalvageAll, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return rows;
    }
    // Read as GetInt and GetString would: a row of an unknown kind, or without a key, reads as
    // nothing there, so it is not carried either.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        if (sqlite3_column_type(statement, 0) == SQLITE_NULL) continue;
        PrefEntry entry;
        entry.key = ColumnText(statement, 0);
        int kind = sqlite3_column_int(statement, 1);
        if (kind == static_cast<int>(PrefKind::Int)) {
            entry.kind = PrefKind::Int;
            entry.intValue = static_cast<int32_t>(sqlite3_column_int64(statement, 2));
        } else if (kind == static_cast<int>(PrefKind::Text)) {
            entry.kind = PrefKind::Text;
            entry.textValue = ColumnText(statement, 3);
        } else {
            continue;
        }
        rows.push_back(std::move(entry));
    }
    sqlite3_finalize(statement);
    return rows;
}

void PreferenceStore::CarryOver(const std::vector<PrefEntry>& rows) {
    BeginBatch();
    for (const PrefEntry& row : rows) WriteRow(row.key, row.kind, row.intValue, row.textValue);
    EndBatch(true);
    Log::Warning("preference store: " + std::to_string(rows.size()) + " values still readable in the damaged file were " +
                 "carried into the fresh store" + (persistent ? " at " + file.string() : " in memory"));
}

bool PreferenceStore::IsCorruption(int code) const {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || code == SQLITE_IOERR_READ ||
           code == SQLITE_IOERR_SHORT_READ;
}

void PreferenceStore::Recover(int code, std::string_view during) {
    std::string reason = std::string(during) + " failed: " + ErrorText(db, code);
    if (!persistent) {
        Log::Error("preference store (memory): " + reason);
        return;
    }
    MoveAside(reason);
    std::string failure;
    if (OpenFile(file, failure) != OpenOutcome::Ok) {
        Log::Error("preference store: cannot start a fresh store at " + file.string() +
                   "; values are kept in memory only");
        OpenMemory();
    }
    if (batchDepth > 0 && statements) {
        // The batch goes on in the fresh store so the writes still to come land together.
        sqlite3_step(statements->begin);
        sqlite3_reset(statements->begin);
    }
}

int32_t PreferenceStore::GetInt(std::string_view key) {
    std::lock_guard guard(mutex);
    if (!statements) return 0;
    sqlite3_stmt* statement = statements->selectOne;
    int32_t value = 0;
    int code;
    {
        Use use(statement);
        BindText(statement, 1, key);
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            if (sqlite3_column_int(statement, 0) == static_cast<int>(PrefKind::Int)) {
                value = static_cast<int32_t>(sqlite3_column_int64(statement, 1));
            }
            return value;
        }
    }
    if (code != SQLITE_DONE) {
        if (IsCorruption(code)) {
            Recover(code, "reading " + std::string(key));
        } else {
            Log::Warning("preference store: reading " + std::string(key) + " failed: " + ErrorText(db, code));
        }
    }
    return value;
}

std::string PreferenceStore::GetString(std::string_view key) {
    std::lock_guard guard(mutex);
    if (!statements) return {};
    sqlite3_stmt* statement = statements->selectOne;
    int code;
    {
        Use use(statement);
        BindText(statement, 1, key);
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            if (sqlite3_column_int(statement, 0) == static_cast<int>(PrefKind::Text)) return ColumnText(statement, 2);
            return {};
        }
    }
    if (code != SQLITE_DONE) {
        if (IsCorruption(code)) {
            Recover(code, "reading " + std::string(key));
        } else {
            Log::Warning("preference store: reading " + std::string(key) + " failed: " + ErrorText(db, code));
        }
    }
    return {};
}

bool PreferenceStore::HasKey(std::string_view key) {
    std::lock_guard guard(mutex);
    if (!statements) return false;
    sqlite3_stmt* statement = statements->selectOne;
    int code;
    {
        Use use(statement);
        BindText(statement, 1, key);
        code = sqlite3_step(statement);
    }
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE && IsCorruption(code)) Recover(code, "reading " + std::string(key));
    return false;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    std::lock_guard guard(mutex);
    WriteRow(key, PrefKind::Int, value, {});
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard guard(mutex);
    WriteRow(key, PrefKind::Text, 0, value);
}

void PreferenceStore::WriteRow(std::string_view key, PrefKind kind, int32_t intValue, std::string_view textValue) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!statements) return;
        sqlite3_stmt* statement = statements->upsert;
        int code;
        {
            Use use(statement);
            BindText(statement, 1, key);
            sqlite3_bind_int(statement, 2, static_cast<int>(kind));
            if (kind == PrefKind::Int) {
                sqlite3_bind_int64(statement, 3, intValue);
                sqlite3_bind_null(statement, 4);
            } else {
                sqlite3_bind_null(statement, 3);
                BindText(statement, 4, textValue);
            }
            code = sqlite3_step(statement);
        }
        if (code == SQLITE_DONE) return;
        if (!IsCorruption(code) || attempt > 0) {
            Log::Warning("preference store: writing " + std::string(key) + " failed: " + ErrorText(db, code));
            return;
        }
        Recover(code, "writing " + std::string(key));
    }
}

std::vector<std::string> PreferenceStore::Keys() {
    std::vector<std::string> keys;
    for (PrefEntry& entry : All()) keys.push_back(std::move(entry.key));
    return keys;
}

std::vector<PrefEntry> PreferenceStore::All() {
    std::lock_guard guard(mutex);
    std::vector<PrefEntry> entries;
    if (!statements) return entries;
    sqlite3_stmt* statement = statements->selectAll;
    int code;
    {
        Use use(statement);
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            PrefEntry entry;
            entry.key = ColumnText(statement, 0);
            entry.kind = sqlite3_column_int(statement, 1) == static_cast<int>(PrefKind::Text) ? PrefKind::Text
                                                                                               : PrefKind::Int;
            if (entry.kind == PrefKind::Int) {
                entry.intValue = static_cast<int32_t>(sqlite3_column_int64(statement, 2));
            } else {
                entry.textValue = ColumnText(statement, 3);
            }
            entries.push_back(std::move(entry));
        }
    }
    if (code != SQLITE_DONE) {
        if (IsCorruption(code)) {
            Recover(code, "listing the keys");
            entries.clear();
        } else {
            Log::Warning("preference store: listing the keys failed: " + ErrorText(db, code));
        }
    }
    return entries;
}

void PreferenceStore::Batch(const std::function<void()>& writes) {
    BatchScope scope(*this);
    writes();
}

void PreferenceStore::BeginBatch() {
    if (batchDepth++ > 0) return;
    batchFailed = false;
    if (!statements) return;
    int code = sqlite3_step(statements->begin);
    sqlite3_reset(statements->begin);
    if (code != SQLITE_DONE) {
        // The writes still commit one by one, which is slower but loses nothing.
        Log::Warning("preference store: cannot start a batch: " + ErrorText(db, code));
    }
}

void PreferenceStore::EndBatch(bool commit) {
    if (!commit) batchFailed = true;
    if (--batchDepth > 0) return;
    if (!statements || sqlite3_get_autocommit(db) != 0) return;
    if (!batchFailed) {
        int code = sqlite3_step(statements->commit);
        sqlite3_reset(statements->commit);
        if (code == SQLITE_DONE) return;
        Log::Warning("preference store: committing a batch failed: " + ErrorText(db, code));
    }
    sqlite3_step(statements->rollback);
    sqlite3_reset(statements->rollback);
}

PreferenceStore::BatchScope::BatchScope(PreferenceStore& store)
    : store(store), lock(store.mutex), exceptionsAtStart(std::uncaught_exceptions()) {
    store.BeginBatch();
}

PreferenceStore::BatchScope::~BatchScope() { store.EndBatch(std::uncaught_exceptions() == exceptionsAtStart); }

}  // namespace engine
