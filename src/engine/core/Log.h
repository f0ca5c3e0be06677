#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

/// The debug log: plain message lines to stderr and to an in-memory sink that tests read.
/// Safe to call from any thread.
class Log {
public:
    static void Debug(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    /// A copy of every line written since the last Clear().
    static std::vector<LogLine> Lines();
    /// True when some line of the sink contains `fragment`.
    static bool Contains(std::string_view fragment);
    static void Clear();

    /// Whether lines are also written to stderr (on by default).
    static void SetEchoToStderr(bool echo);
    /// Debug lines are written to stderr only when verbose (warnings and errors always are).
    static void SetVerbose(bool verbose);

private:
    static void Write(LogLevel level, std::string_view text);
};

}  // namespace engine
