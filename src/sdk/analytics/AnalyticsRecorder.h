#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

/// One event as an analytics stand-in received it.
struct AnalyticsRecord {
    double t = 0;         // seconds since launch
    std::string service;  // "primary", "secondary" or "event"
    std::string kind;     // "design", "progression", "resource", "business", "ad", "custom", "named"
    std::string name;
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
};

/// What the analytics stand-ins deliver to: an in-memory list of the recent records that tests
/// read and the append-only JSON-lines log analytics.jsonl in the data directory, which keeps
/// everything. Safe to call from any thread.
class AnalyticsRecorder {
public:
    static constexpr size_t kKeptRecords = 1024;

    /// Records one event and appends its line to the log (one write per line, so a killed process
    /// keeps every line written before).
    static void Deliver(std::string service, std::string kind, std::string name,
                        nlohmann::ordered_json fields = nlohmann::ordered_json::object());

    /// A copy of the records since the last Clear(), oldest first; a long run keeps only its
    /// most recent ones (between kKeptRecords / 2 and kKeptRecords), so memory stays flat.
    static std::vector<AnalyticsRecord> Records();
    /// The records of one service ("primary", "secondary", "event").
    static std::vector<AnalyticsRecord> Records(std::string_view service);
    /// Forgets the in-memory records; the log file is left as it is.
    static void Clear();

    /// The log line of a record, without the newline.
    static std::string Line(const AnalyticsRecord& record);
    /// Seconds on a steady clock since the process started.
    static double SecondsSinceLaunch();
    /// The log file in the current data directory.
    static std::string LogPath();
};

}  // namespace sdk
