/*
 * Stores one document text in the data directory and reads it back under a size limit. Writing
 * goes to a temporary file of its own, which is flushed to disk and only then renamed over the
 * cache file, so a failure before the rename leaves the previous document in place.
 */
#include "sdk/remoteconfig/RemoteConfigCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/BoundedFile.h"

namespace sdk {
namespace fs = std::filesystem;

std::optional<std::string> RemoteConfigCache::Read(const std::string& dataDir, size_t maxBytes) {
    std::string text, error;
    if (!engine::ReadBoundedFile((fs::path(dataDir) / kFileName).string(), maxBytes, text, error)) return std::nullopt;
    return text;
}

bool RemoteConfigCache::Write(const std::string& dataDir, const std::string& text, std::string& error) {
    // With the process id this makes the temporary name differ per call, so simultaneous writers
    // do not share a file.
    static std::atomic<unsigned> counter{0};
    fs::path target = fs::path(dataDir) / kFileName;
    std::string tempName = kFileName;
    tempName += ".tmp-";
    tempName += std::to_string(::getpid());
    tempName += "-";
    tempName += std::to_string(counter.fetch_add(1));
    fs::path temp = fs::path(dataDir) / tempName;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::string("cannot create ") + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    const char* data = text.data();
    size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        // A signal interrupted the call before anything was written, so the same bytes are tried
        // again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            ok = false;
            break;
        }
        // A write may take only part of the data; the loop goes on from the first byte not yet
        // written.
        data += written;
        left -= static_cast<size_t>(written);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    ok = ok && ::fsync(fd) == 0;
    if (!ok) error = std::string("cannot write ") + temp.string() + ": " + std::strerror(errno);
    ::close(fd);
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        error = std::string("cannot replace ") + target.string() + ": " + std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        // The error code overload does not throw, so a failed cleanup leaves the reported error as
        // it is.
        std::error_code ec;
        fs::remove(temp, ec);
    }
    return ok;
}

}  // namespace sdk
