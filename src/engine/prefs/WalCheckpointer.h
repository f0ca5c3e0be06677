#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

/// Copies a database's WAL journal into the database on a thread of its own, through a
/// connection of its own, so the caller never waits for the disk syncs a checkpoint needs.
/// Request() and Wait() may be called from any thread but the worker; the destructor runs a
/// checkpoint still asked for, then joins the worker. A build without threads checkpoints
/// inside Request() instead.
class WalCheckpointer {
public:
    explicit WalCheckpointer(std::filesystem::path database);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Asks for a checkpoint and returns at once; requests made while one runs are merged.
    void Request();
    /// Returns once every checkpoint requested before the call has run.
    void Wait();

private:
    void Run();
    void Checkpoint();

    const std::filesystem::path database;
    sqlite3* db = nullptr;  // the worker's own; touched only by the worker
    std::mutex mutex;
    std::condition_variable changed;
    uint64_t requested = 0;  // guarded by mutex
    uint64_t finished = 0;   // guarded by mutex
    bool stopping = false;   // guarded by mutex
    std::thread worker;
};

}  // namespace engine
