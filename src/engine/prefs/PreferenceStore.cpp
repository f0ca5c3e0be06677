#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/prefs/WalCheckpointer.h"

namespace engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT"
    ") WITHOUT ROWID";

constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value, "
    "text_value = excluded.text_value";
// In the table's own order: a damaged table may not be able to sort.
constexpr const char* kSelectAll = "SELECT key, kind, int_value, text_value FROM prefs";

constexpr const char* kUnsavedWarning = "Progress will not be saved";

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
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Reads every row as GetInt and GetString would: a row of an unknown kind, or without a key,
// reads as nothing there, so it is left out. Returns the last step's result (SQLITE_DONE when
// every row was read).
int ReadRows(sqlite3* db, std::vector<PrefEntry>& rows) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, kSelectAll, -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(statement);
        return code;
    }
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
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
    return code;
}

// A URI naming the database file as one that nobody changes, so SQLite reads it without the
// journal's index (which a read-only folder cannot hold).
std::string ImmutableUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(path).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

// Failures that say nothing about the file itself: there is no room or no permission to write
// now, and a later attempt may well succeed.
bool IsWriteFailure(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_READONLY || primary == SQLITE_BUSY || primary == SQLITE_LOCKED ||
           primary == SQLITE_PERM ||
           (primary == SQLITE_IOERR && code != SQLITE_IOERR_READ && code != SQLITE_IOERR_SHORT_READ);
}

// What the shared-memory index of a WAL journal says about it: the frames its last writer had
// committed and how many of them were already copied into the database.
struct WalIndex {
    uint32_t committedFrames = 0;
    uint32_t checkpointedFrames = 0;
};

// The index left beside the database by a writer that did not close it (a kill, a crash), read
// before SQLite opens the file and rebuilds the index from the journal. The layout is SQLite's
// documented WAL-index format: two equal 48-byte headers, then the checkpoint information.
std::optional<WalIndex> ReadLeftoverWalIndex(const std::filesystem::path& database) {
    std::ifstream in(WithSuffix(database, "-shm"), std::ios::binary);
    unsigned char bytes[104];
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return std::nullopt;
    auto word = [&](size_t offset) {
        uint32_t value;
        std::memcpy(&value, bytes + offset, sizeof value);
        return value;
    };
    constexpr uint32_t kIndexVersion = 3007000;
    if (word(0) != kIndexVersion || bytes[12] != 1 || std::memcmp(bytes, bytes + 48, 48) != 0) return std::nullopt;
    return WalIndex{word(16), word(96)};
}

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
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    ~Statements() {
        for (sqlite3_stmt* statement : {upsert, begin, commit, rollback}) sqlite3_finalize(statement);
    }
};

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() {
    std::lock_guard guard(mutex);
    Close();
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& path) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore());
    std::lock_guard guard(store->mutex);
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        store->OpenMemoryFallback("cannot create " + path.parent_path().string() + ": " + error.message());
        return store;
    }
    std::string failure;
    OpenOutcome outcome = store->OpenFile(path, failure);
    std::vector<PrefEntry> rescued;
    if (outcome == OpenOutcome::Damaged) {
        rescued = store->ReadableRows();
        store->MoveAside(failure);
        outcome = store->OpenFile(path, failure);
    }
    if (outcome == OpenOutcome::Ok && !store->LoadValues()) outcome = OpenOutcome::Unavailable;
    // A file locked by another program is left to it rather than read past its lock.
    const bool locked =
        (store->lastFailureCode & 0xff) == SQLITE_BUSY || (store->lastFailureCode & 0xff) == SQLITE_LOCKED;
    if (outcome != OpenOutcome::Ok && (locked || !store->OpenReadOnly(path))) {
        store->OpenMemoryFallback("cannot use " + path.string() + (failure.empty() ? "" : ": " + failure));
    }
    if (!rescued.empty()) store->CarryOver(rescued);
    return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    return std::unique_ptr<PreferenceStore>(new PreferenceStore());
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
    lastFailureCode = SQLITE_OK;
    file = path;
    persistent = true;
    readOnly = false;
    const std::optional<WalIndex> leftoverIndex = ReadLeftoverWalIndex(path);
    int code =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        failure = ErrorText(db, code);
        Log::Warning("preference store: cannot open " + path.string() + ": " + failure);
        std::error_code error;
        bool unreadableFile = (code & 0xff) == SQLITE_CANTOPEN && std::filesystem::is_regular_file(path, error) &&
                              ::access(path.c_str(), R_OK) != 0;
        return unreadableFile || IsCorruption(code) ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
    }
    sqlite3_extended_result_codes(db, 1);
    // A reader (--print-prefs beside a running game) waits out a transient lock instead of failing.
    sqlite3_busy_timeout(db, 2000);

    // A file that is not a database, one in a format this SQLite cannot use, or a table of
    // another shape is damage (SQLite answers a plain SQLITE_ERROR for those); a lock held
    // elsewhere, a full disk or a read-only location are not, and the file is left alone.
    OpenOutcome outcome = OpenOutcome::Ok;
    auto fail = [&](int failedCode) {
        lastFailureCode = failedCode;
        failure = ErrorText(db, failedCode);
        bool damaged = IsCorruption(failedCode) || (failedCode & 0xff) == SQLITE_ERROR;
        outcome = damaged ? OpenOutcome::Damaged : OpenOutcome::Unavailable;
    };

    // The full check, not quick_check: rows out of key order pass quick_check, and there an
    // upsert adds a second row that the lookup then misses. It costs little at this size
    // (bench_prefs: BM_OpenExistingStore). It is also the first read, which replays the journal.
    sqlite3_stmt* statement = nullptr;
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
    // SQLite opens a file it may read but not write (a newer write format) read-only without an
    // error; every write would then fail. Writable on disk, such a file is damage; otherwise it
    // is a read-only location, which OpenReadOnly handles.
    if (failure.empty() && sqlite3_db_readonly(db, "main") == 1) {
        if (::access(path.c_str(), W_OK) == 0 &&
            ::access(path.parent_path().empty() ? "." : path.parent_path().c_str(), W_OK) == 0) {
            failure = "it can be read but not written (a newer file format)";
            outcome = OpenOutcome::Damaged;
        } else {
            failure = "the file is read-only";
            outcome = OpenOutcome::Unavailable;
        }
    }
    if (failure.empty() && !PrepareForWrites()) {
        code = sqlite3_extended_errcode(db);
        if (IsWriteFailure(code)) {
            // A full disk: the values can be read, and writing is retried with every write.
            Log::Warning("preference store: " + path.string() + " cannot be written now: " + ErrorText(db, code));
        } else {
            fail(code);
        }
    }
    if (failure.empty() && leftoverIndex) {
        // The journal holds what its last writer committed, unless it was damaged or deleted, in
        // which case SQLite has rolled the database back to its last checkpoint.
        int framesKept = 0;
        if (sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &framesKept, nullptr) == SQLITE_OK) {
            const int64_t kept = std::max<int64_t>(framesKept, leftoverIndex->checkpointedFrames);
            const int64_t lost = static_cast<int64_t>(leftoverIndex->committedFrames) - kept;
            if (lost > 0) {
                Log::Warning("preference store: the journal of " + path.string() +
                             " was damaged or deleted: " + std::to_string(lost) +
                             " committed pages were lost, and the values are those of its " + "last checkpoint");
            }
        }
    }

    if (!failure.empty()) {
        // The connection stays open: closing it now would let SQLite delete the journal files
        // that MoveAside keeps with the damaged database.
        Log::Warning("preference store: " + path.string() +
                     (outcome == OpenOutcome::Damaged ? " is damaged: " : " cannot be used now: ") + failure);
        statements.reset();
    }
    return outcome;
}

bool PreferenceStore::PrepareForWrites() {
    if (statements) return true;
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW && ColumnText(statement, 0) != "wal") {
        Log::Warning("preference store: " + file.string() + " cannot use a WAL journal; using " +
                     ColumnText(statement, 0));
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_ROW) return false;
    return sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK && Prepare();
}

bool PreferenceStore::OpenReadOnly(const std::filesystem::path& path) {
    Close();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    // Where the journal's index cannot be created either, the database file alone is read.
    for (const std::string& name : {path.string(), ImmutableUri(path)}) {
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (name == path.string() ? 0 : SQLITE_OPEN_URI);
        std::vector<PrefEntry> rows;
        int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, 2000);
            code = ReadRows(db, rows);
        }
        if (code == SQLITE_DONE) {
            file = path;
            persistent = true;
            readOnly = true;
            values.clear();
            for (PrefEntry& row : rows) values[row.key] = Value{row.kind, row.intValue, std::move(row.textValue)};
            MarkUnsaved(path.string() + " can only be read; this run's changes are kept in memory");
            return true;
        }
        const bool indexMissing = (code & 0xff) == SQLITE_CANTOPEN && name == path.string();
        if (!indexMissing) Log::Warning("preference store: cannot read " + path.string() + ": " + ErrorText(db, code));
        Close();
        // Only a journal index that cannot be created is worth reading past.
        if (!indexMissing) break;
    }
    return false;
}

void PreferenceStore::OpenMemoryFallback(std::string_view why) {
    Close();
    file.clear();
    persistent = false;
    readOnly = false;
    memoryFallback = true;
    MarkUnsaved(std::string(why) + "; values are kept in memory only");
}

bool PreferenceStore::Prepare() {
    auto prepared = std::make_unique<Statements>();
    auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
    };
    if (!prepare(kUpsert, &prepared->upsert) || !prepare("BEGIN IMMEDIATE", &prepared->begin) ||
        !prepare("COMMIT", &prepared->commit) || !prepare("ROLLBACK", &prepared->rollback)) {
        return false;
    }
    statements = std::move(prepared);
    return true;
}

void PreferenceStore::Close() {
    // Its connection closes first, so the store's own stays the last one and decides about the journal.
    checkpointer.reset();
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
    if (db != nullptr) ReadRows(db, rows);
    return rows;
}

bool PreferenceStore::LoadValues() {
    std::vector<PrefEntry> rows;
    int code = ReadRows(db, rows);
    // A fresh file that could not be given its table yet (a full disk) holds nothing.
    if (code != SQLITE_DONE && !(statements == nullptr && (code & 0xff) == SQLITE_ERROR)) {
        Log::Warning("preference store: reading " + file.string() + " failed: " + ErrorText(db, code));
        return false;
    }
    values.clear();
    for (PrefEntry& row : rows) values[row.key] = Value{row.kind, row.intValue, std::move(row.textValue)};
    return true;
}

void PreferenceStore::CarryOver(const std::vector<PrefEntry>& rows) {
    BeginBatch();
    for (const PrefEntry& row : rows) Write(row.key, Value{row.kind, row.intValue, row.textValue});
    EndBatch(true);
    Log::Warning("preference store: " + std::to_string(rows.size()) +
                 " values still readable in the damaged file were " + "carried into the fresh store" +
                 (persistent ? " at " + file.string() : " in memory"));
}

bool PreferenceStore::IsCorruption(int code) const {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || code == SQLITE_IOERR_READ ||
           code == SQLITE_IOERR_SHORT_READ;
}

bool PreferenceStore::Recover(int code) {
    MoveAside("saving failed: " + ErrorText(db, code));
    std::string failure;
    if (OpenFile(file, failure) != OpenOutcome::Ok) {
        OpenMemoryFallback("cannot start a fresh store at " + file.string());
        return false;
    }
    // Memory holds every value, so the fresh file gets them all.
    for (const auto& [key, value] : values) pending.insert(key);
    return true;
}

int32_t PreferenceStore::GetInt(std::string_view key) {
    std::lock_guard guard(mutex);
    auto found = values.find(key);
    return found != values.end() && found->second.kind == PrefKind::Int ? found->second.intValue : 0;
}

std::string PreferenceStore::GetString(std::string_view key) {
    std::lock_guard guard(mutex);
    auto found = values.find(key);
    return found != values.end() && found->second.kind == PrefKind::Text ? found->second.textValue : std::string();
}

bool PreferenceStore::HasKey(std::string_view key) {
    std::lock_guard guard(mutex);
    return values.find(key) != values.end();
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    std::lock_guard guard(mutex);
    Write(key, Value{PrefKind::Int, value, {}});
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard guard(mutex);
    Write(key, Value{PrefKind::Text, 0, std::string(value)});
}

void PreferenceStore::Write(std::string_view key, Value value) {
    auto found = values.find(key);
    // Storing the value a key already has changes nothing to save (a round stores every
    // item's unlock again); a plain write still retries what an earlier save left unsaved.
    if (found != values.end() && found->second == value) {
        if (batchDepth == 0) Save(false);
        return;
    }
    if (batchDepth > 0) {
        std::optional<Value> before;
        if (found != values.end()) before = found->second;
        batchUndo.push_back(Undo{std::string(key), std::move(before), pending.find(key) != pending.end()});
    }
    if (found != values.end()) {
        found->second = std::move(value);
    } else {
        values.emplace(std::string(key), std::move(value));
    }
    if (pending.find(key) == pending.end()) pending.emplace(key);
    if (batchDepth == 0) Save(false);
}

void PreferenceStore::Save(bool checkpoint) {
    if (pending.empty()) return;
    if (!persistent && !memoryFallback) {
        pending.clear();
        return;
    }
    if (db == nullptr || readOnly) return;
    int code = CommitPending();
    if (code != SQLITE_DONE && IsCorruption(code) && Recover(code)) code = CommitPending();
    if (code != SQLITE_DONE) {
        MarkUnsaved("saving to " + file.string() + " failed: " + ErrorText(db, code) +
                    "; the values are kept in memory and saved with the next write that succeeds");
        return;
    }
    pending.clear();
    MarkSaved();
    // Copying the journal into the database after each batch (a round) bounds what a damaged or
    // deleted journal can take with it to what came after the last batch.
    if (checkpoint) {
        if (!checkpointer) checkpointer = std::make_unique<WalCheckpointer>(file);
        checkpointer->Request();
    }
}

int PreferenceStore::CommitPending() {
    if (db == nullptr) return SQLITE_CANTOPEN;
    if (!PrepareForWrites()) return sqlite3_extended_errcode(db);
    auto step = [](sqlite3_stmt* statement) {
        int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        return code;
    };
    int code = step(statements->begin);
    for (auto key = pending.begin(); code == SQLITE_DONE && key != pending.end(); ++key) {
        const Value& value = values.at(*key);
        sqlite3_stmt* upsert = statements->upsert;
        BindText(upsert, 1, *key);
        sqlite3_bind_int(upsert, 2, static_cast<int>(value.kind));
        if (value.kind == PrefKind::Int) {
            sqlite3_bind_int64(upsert, 3, value.intValue);
            sqlite3_bind_null(upsert, 4);
        } else {
            sqlite3_bind_null(upsert, 3);
            BindText(upsert, 4, value.textValue);
        }
        code = step(upsert);
        sqlite3_clear_bindings(upsert);
    }
    if (code == SQLITE_DONE) code = step(statements->commit);
    if (code != SQLITE_DONE && sqlite3_get_autocommit(db) == 0) step(statements->rollback);
    return code;
}

void PreferenceStore::MarkUnsaved(const std::string& why) {
    if (unsavedFlag.exchange(true)) {
        Log::Debug("preference store: " + why);
        return;
    }
    Log::Error("preference store: " + why + ". " + kUnsavedWarning + ".");
}

void PreferenceStore::MarkSaved() {
    if (unsavedFlag.exchange(false))
        Log::Warning("preference store: saving works again; every value is in " + file.string());
}

void PreferenceStore::WaitForCheckpoint() {
    std::lock_guard guard(mutex);
    if (checkpointer) checkpointer->Wait();
}

std::vector<std::string> PreferenceStore::Keys() {
    std::lock_guard guard(mutex);
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& [key, value] : values) keys.push_back(key);
    return keys;
}

std::vector<PrefEntry> PreferenceStore::All() {
    std::lock_guard guard(mutex);
    std::vector<PrefEntry> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values)
        entries.push_back(PrefEntry{key, value.kind, value.intValue, value.textValue});
    return entries;
}

void PreferenceStore::Batch(const std::function<void()>& writes) {
    BatchScope scope(*this);
    writes();
}

void PreferenceStore::BeginBatch() {
    if (batchDepth++ > 0) return;
    batchFailed = false;
    batchUndo.clear();
}

void PreferenceStore::EndBatch(bool commit) {
    if (!commit) batchFailed = true;
    if (--batchDepth > 0) return;
    if (batchFailed) {
        for (auto undo = batchUndo.rbegin(); undo != batchUndo.rend(); ++undo) {
            if (undo->before) {
                values[undo->key] = std::move(*undo->before);
            } else {
                values.erase(undo->key);
            }
            if (!undo->wasPending) pending.erase(undo->key);
        }
    }
    batchUndo.clear();
    Save(true);
}

PreferenceStore::BatchScope::BatchScope(PreferenceStore& store)
    : store(store), lock(store.mutex), exceptionsAtStart(std::uncaught_exceptions()) {
    store.BeginBatch();
}

PreferenceStore::BatchScope::~BatchScope() { store.EndBatch(std::uncaught_exceptions() == exceptionsAtStart); }

}  // namespace engine
