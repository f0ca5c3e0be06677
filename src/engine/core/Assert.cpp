/*
 * Formats a failed check into one line and either logs it or ends the process, depending on a
 * process-wide flag whose starting value comes from NDEBUG and which can be switched at run time.
 */
#include "engine/core/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

#ifdef NDEBUG
std::atomic<bool> fatalFailures{false};
#else
std::atomic<bool> fatalFailures{true};
#endif

}  // namespace

void Assertions::SetFatal(bool fatal) { fatalFailures = fatal; }
bool Assertions::fatal() { return fatalFailures; }

void Assertions::Fail(std::string_view condition, std::string_view message, const char* file, int line) {
    std::string text = "Engine invariant broken: " + std::string(message) + " (" + std::string(condition) + ", " +
                       file + ":" + std::to_string(line) + ")";
    if (!fatalFailures) {
        Log::Error(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    // Flushed by hand because abort need not flush open streams.
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
