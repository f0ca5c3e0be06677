/*
 * Keeps log lines in one process-wide, bounded sink and echoes them to stderr. The level functions
 * all funnel into Write, which stores the line first and then decides on the echo. Each access
 * takes the sink's mutex, so writers, readers and the two switches never see each other's work
 * half done.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct Sink {
    std::mutex mutex;
    std::vector<LogLine> lines;
    bool echo = true;
    bool verbose = false;
};

Sink& TheSink() {
    static Sink sink;
    return sink;
}

// The sink is bounded so a long soak run does not grow without end.
constexpr size_t kMaxLines = 20000;

}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    // At 20000 stored lines the oldest 10000 go in one erase, so the cost of shifting the rest is
    // paid once per 10000 writes, not on each.
    if (sink.lines.size() >= kMaxLines) {
        sink.lines.erase(sink.lines.begin(), sink.lines.begin() + kMaxLines / 2);
    }
    sink.lines.push_back({level, std::string(text)});
    if (sink.echo && (level != LogLevel::Debug || sink.verbose)) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        // A string_view need not end in a null character, so the precision bounds what is printed.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
}

std::vector<LogLine> Log::Lines() {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    return sink.lines;
}

bool Log::Contains(std::string_view fragment) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    for (const LogLine& line : sink.lines) {
        if (line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

void Log::Clear() {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.lines.clear();
}

void Log::SetEchoToStderr(bool echo) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.echo = echo;
}

void Log::SetVerbose(bool verbose) {
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    sink.verbose = verbose;
}

}  // namespace engine
