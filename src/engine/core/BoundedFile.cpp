#include "engine/core/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

template <typename Buffer>
bool ReadInto(const std::string& path, size_t maxBytes, Buffer& text, std::string& error) {
    // Non-blocking, so that opening a pipe without a writer cannot hang; regular files ignore it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        error = path + ": not a regular file";
        return false;
    }
    if (static_cast<unsigned long long>(status.st_size) > maxBytes) {
        ::close(fd);
        error = path + ": larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    // The file may grow while it is read; one byte past the limit is enough to tell. The byte
    // past its size is there from the start, so the end is found without growing the buffer.
    text.assign(std::min(maxBytes + 1, static_cast<size_t>(status.st_size) + 1), typename Buffer::value_type{});
    size_t have = 0;
    for (;;) {
        if (have == text.size()) text.resize(std::min(maxBytes + 1, text.size() + 4096));
        if (have == text.size()) break;
        ssize_t got = ::read(fd, text.data() + have, text.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = path + ": cannot read: " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (got == 0) break;
        have += static_cast<size_t>(got);
    }
    ::close(fd);
    text.resize(have);
    if (have > maxBytes) {
        error = path + ": larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    return true;
}

}  // namespace

bool ReadBoundedFile(const std::string& path, size_t maxBytes, std::string& text, std::string& error) {
    return ReadInto(path, maxBytes, text, error);
}

bool ReadBoundedFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes, std::string& error) {
    return ReadInto(path, maxBytes, bytes, error);
}

}  // namespace engine
