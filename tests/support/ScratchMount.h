#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

/// A mount made for one test and taken down when the object goes. Making one needs root; a
/// test calls Unavailable() first and skips with its message.
class ScratchMount {
public:
    /// Why mounts cannot be made here, or "" when they can.
    static std::string Unavailable() {
        return ::geteuid() == 0 ? "" : "needs root to mount a tmpfs or a read-only bind mount (CI runs as root)";
    }

    /// A tmpfs of `size` (mount's syntax, "512k") at `target`; null (and `why`) when it fails.
    static std::unique_ptr<ScratchMount> Tmpfs(const std::filesystem::path& target, const std::string& size,
                                               std::string& why) {
        std::filesystem::create_directories(target);
        if (::mount("tmpfs", target.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) return Failed("tmpfs", why);
        return std::unique_ptr<ScratchMount>(new ScratchMount(target));
    }

    /// `source` shown read-only at `target`; null (and `why`) when it fails.
    static std::unique_ptr<ScratchMount> ReadOnlyView(const std::filesystem::path& source,
                                                      const std::filesystem::path& target, std::string& why) {
        std::filesystem::create_directories(target);
        if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) return Failed("bind", why);
        std::unique_ptr<ScratchMount> mounted(new ScratchMount(target));
        if (::mount(nullptr, target.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            return Failed("read-only remount", why);
        }
        return mounted;
    }

    ~ScratchMount() { ::umount2(target.c_str(), MNT_DETACH); }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

private:
    explicit ScratchMount(std::filesystem::path target) : target(std::move(target)) {}
    static std::unique_ptr<ScratchMount> Failed(const char* what, std::string& why) {
        why = std::string("cannot make a ") + what + " mount here: " + std::strerror(errno);
        return nullptr;
    }
    std::filesystem::path target;
};

/// Fills the file system holding `file` to the last byte with `file`.
inline void FillDisk(const std::filesystem::path& file) {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return;
    static const char block[4096] = {};
    while (std::fwrite(block, 1, sizeof block, out) == sizeof block && std::fflush(out) == 0) {
    }
    // The last partial block.
    while (std::fwrite(block, 1, 1, out) == 1 && std::fflush(out) == 0) {
    }
    std::fclose(out);
}

}  // namespace testsupport
