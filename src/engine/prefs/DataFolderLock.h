#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// The exclusive claim of one process on a data folder: an flock on the folder's lock file,
/// held while the object lives and released by the kernel when the process dies, however.
class DataFolderLock {
public:
    enum class Outcome {
        Held,           // this process owns the folder now
        HeldElsewhere,  // another process holds the lock
        Unavailable,    // the lock file cannot be opened (a read-only folder): nobody can write
    };

    /// The lock file kept in `dataDirectory`.
    static std::filesystem::path FileIn(const std::filesystem::path& dataDirectory);
    /// Tries once, without waiting, to take the lock of `dataDirectory`. Returns the lock when
    /// it is held; `outcome` says what happened and `why` explains any other outcome.
    static std::unique_ptr<DataFolderLock> TryAcquire(const std::filesystem::path& dataDirectory, Outcome& outcome,
                                                      std::string& why);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd(fd) {}
    int fd;
};

}  // namespace engine
