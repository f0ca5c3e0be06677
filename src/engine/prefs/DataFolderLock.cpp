/*
 * Claims a data folder by taking an flock on a file inside it; the returned object owns the
 * descriptor, and with it the lock.
 */
#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::filesystem::path DataFolderLock::FileIn(const std::filesystem::path& dataDirectory) {
    return dataDirectory / "styleduel.lock";
}

std::unique_ptr<DataFolderLock> DataFolderLock::TryAcquire(const std::filesystem::path& dataDirectory, Outcome& outcome,
                                                           std::string& why) {
    const std::filesystem::path path = FileIn(dataDirectory);
    // The descriptor is not inherited: a lock outliving this process in a child would keep the
    // folder claimed after the game died.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // An existing file that may only be read can still be locked, as flock needs no write access.
    // Without O_CREAT a missing file fails here, and errno then describes this second attempt.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        outcome = Outcome::Unavailable;
        why = "cannot open " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        outcome = error == EWOULDBLOCK ? Outcome::HeldElsewhere : Outcome::Unavailable;
        why = "cannot lock " + path.string() + ": " + std::strerror(error);
        return nullptr;
    }
    outcome = Outcome::Held;
    why.clear();
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

// Closing the descriptor gives up the lock. The file stays behind, so its presence alone does not
// mean the folder is claimed.
DataFolderLock::~DataFolderLock() { ::close(fd); }

}  // namespace engine
