/*
 * Serves the game's requests on the desktop: links go to xdg-open, network state is judged from
 * the local interfaces, and the screen saver is switched through SDL. OpenURL filters addresses
 * through IsBrowsableUrl, then forks twice and waits on a pipe to learn whether the program
 * started. KeepAwake records the wish but leaves SDL alone until applied_ is set.
 */
#include "backends/sdl/SdlPlatform.h"

#include <SDL.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "engine/core/Log.h"

namespace sdl {

bool IsBrowsableUrl(const std::string& url) {
    std::string scheme;
    size_t colon = url.find("://");
    if (colon == std::string::npos) return false;
    for (size_t i = 0; i < colon; ++i) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    if (scheme != "http" && scheme != "https") return false;
    if (url.size() <= colon + 3) return false;
    // The unsigned type matters: as negative chars, UTF-8 bytes would compare below the space and
    // be refused.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}

bool SdlPlatform::OpenURL(const std::string& url) {
    if (!IsBrowsableUrl(url)) {
        engine::Log::Warning("OpenURL: only http and https addresses are opened, not \"" + url + "\"");
        return false;
    }
    // Prepared before forking: the child may only exec.
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    // The opener reports a failed exec through this pipe; a successful exec closes it unwritten.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        engine::Log::Warning("OpenURL: cannot start xdg-open");
        return false;
    }
    // A grandchild runs the browser so that it is never left a zombie of this process.
    pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        engine::Log::Warning("OpenURL: cannot start xdg-open");
        return false;
    }
    if (child == 0) {
        close(report[0]);
        pid_t opener = fork();
        if (opener == 0) {
            // Returns only on failure, so the write below is reached only when nothing was
            // started.
            execvp(program, argv);
            const char failed = 1;
            [[maybe_unused]] ssize_t written = write(report[1], &failed, 1);
            _exit(127);
        }
        // Exiting at once orphans the opener, which the system then reaps, and keeps the waitpid
        // below short. Status 1 reports a failed second fork.
        _exit(opener < 0 ? 1 : 0);
    }
    // While this copy of the write end stayed open, the read below could never see end of file.
    close(report[1]);
    int status = 0;
    waitpid(child, &status, 0);
    char failed = 0;
    ssize_t got;
    do {
        // Blocks until the exec closes the pipe (0 bytes) or the opener reports failure (1 byte).
        got = read(report[0], &failed, 1);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    const bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
    if (!started) {
        engine::Log::Warning("OpenURL: cannot start xdg-open for " + url);
        return false;
    }
    engine::Log::Debug("OpenURL: " + url);
    return true;
}

engine::NetworkReachability SdlPlatform::Reachability() {
    auto now = std::chrono::steady_clock::now();
    // Answers are reused for one second, which spares frequent callers the interface scan.
    if (checked_ && now - checkedAt_ < std::chrono::seconds(1)) return reachability_;
    checked_ = true;
    checkedAt_ = now;
    reachability_ = engine::NetworkReachability::NotReachable;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        reachability_ = engine::NetworkReachability::ReachableViaLocalArea;  // cannot tell: assume the usual
        return reachability_;
    }
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING))
            continue;
        // One running, non-loopback interface with an IPv4 or IPv6 address is enough; no traffic
        // is sent to test it.
        if (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6) {
            reachability_ = engine::NetworkReachability::ReachableViaLocalArea;
            break;
        }
    }
    freeifaddrs(list);
    return reachability_;
}

void SdlPlatform::KeepAwake(bool keepAwake) {
    keepAwake_ = keepAwake;
    if (!applied_) return;
    if (keepAwake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool SdlPlatform::StartSettingsActivity(const std::string& action) {
    engine::Log::Debug("no settings screen " + action + " on the desktop");
    return false;
}

}  // namespace sdl
