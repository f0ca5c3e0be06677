#include "engine/prefs/WalCheckpointer.h"

#include <sqlite3.h>

#include "engine/core/Log.h"

namespace engine {

#ifdef STYLEDUEL_SINGLE_THREADED
// A build without threads (the browser page) checkpoints on the caller's thread: the page's
// file system is in memory, so there are no disk syncs to keep the frame waiting for.
WalCheckpointer::WalCheckpointer(std::filesystem::path database) : database(std::move(database)) {}

WalCheckpointer::~WalCheckpointer() { sqlite3_close_v2(db); }

void WalCheckpointer::Request() {
    Checkpoint();
    finished = ++requested;
}

void WalCheckpointer::Wait() {}
#else
WalCheckpointer::WalCheckpointer(std::filesystem::path database)
    : database(std::move(database)), worker([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard guard(mutex);
        stopping = true;
    }
    changed.notify_all();
    worker.join();
}

void WalCheckpointer::Request() {
    {
        std::lock_guard guard(mutex);
        ++requested;
    }
    changed.notify_all();
}

void WalCheckpointer::Wait() {
    std::unique_lock lock(mutex);
    const uint64_t target = requested;
    changed.wait(lock, [&] { return finished >= target; });
}

void WalCheckpointer::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [&] { return stopping || finished < requested; });
        if (finished < requested) {
            const uint64_t target = requested;
            lock.unlock();
            Checkpoint();
            lock.lock();
            finished = target;
            changed.notify_all();
            continue;
        }
        if (stopping) break;
    }
    lock.unlock();
    sqlite3_close_v2(db);
}
#endif

void WalCheckpointer::Checkpoint() {
    if (db == nullptr) {
        if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            Log::Warning("preference store: cannot open " + database.string() +
                         " to checkpoint it: " + sqlite3_errmsg(db));
            sqlite3_close_v2(db);
            db = nullptr;
            return;
        }
        sqlite3_busy_timeout(db, 2000);
        // A connection opens the journal with its first read; until then it has nothing to copy.
        sqlite3_exec(db, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr);
    }
    // Passive: it copies what no reader still needs and never holds up the store's writes.
    const int code = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK)
        Log::Debug("preference store: checkpoint of " + database.string() + ": " + sqlite3_errstr(code));
}

}  // namespace engine
