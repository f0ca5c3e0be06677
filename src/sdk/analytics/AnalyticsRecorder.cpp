/*
 * Turns each event into a JSON line appended to a log file and keeps a bounded list of recent
 * records in memory. Deliver stamps the time and builds the line before locking, then writes and
 * stores under one mutex, so the file and the list share one order. A failed write costs the log
 * line but not the record in memory. The file is opened by the first delivery and reopened when
 * the path changes.
 */
#include "sdk/analytics/AnalyticsRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace sdk {
namespace {

// Set during static initialization, so times do not count from the first event; the steady clock
// ignores changes to the wall clock.
const std::chrono::steady_clock::time_point kLaunch = std::chrono::steady_clock::now();

struct Store {
    std::mutex mutex;
    std::vector<AnalyticsRecord> records;
    int fd = -1;
    std::string openPath;
    std::string failedPath;  // the last path that could not be opened, so it is reported once
};

Store& TheStore() {
    static Store store;
    return store;
}

// The data directory can change between runs of the game inside one process (tests do it), so the
// file follows the current one.
int LogFile(Store& store) {
    std::string path = AnalyticsRecorder::LogPath();
    if (store.fd >= 0 && store.openPath == path) return store.fd;
    if (store.fd >= 0) ::close(store.fd);
    // A symbolic link in the data directory could point the log at any file of the player's.
    store.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    // Saved at once, because the string work below may overwrite errno before the warning uses it.
    int openError = errno;
    store.openPath = path;
    if (store.fd >= 0) store.failedPath.clear();
    // A failed open leaves fd negative, so the next event tries again; just the repeated warning
    // is held back. A success clears failedPath, so a later failure on the same path is reported
    // anew.
    if (store.fd < 0 && store.failedPath != path) {
        store.failedPath = path;
        engine::Log::Warning(
            "analytics: cannot open the event log " + path + ": " +
            (openError == ELOOP ? "it is a symbolic link, which is not followed" : std::strerror(openError)) +
            "; the events are kept in memory only");
    }
    return store.fd;
}

void WriteLine(Store& store, const std::string& line) {
    int fd = LogFile(store);
    if (fd < 0) return;
    // The newline shares the buffer with the text, so one write call normally carries the whole
    // line.
    std::string text = line + "\n";
    const char* data = text.data();
    size_t left = text.size();
    // A write may take just part of the text: if 60 of 100 bytes go out, data moves on by 60 and
    // the next pass sends the other 40.
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            engine::Log::Warning(std::string("analytics: writing the event log failed: ") + std::strerror(errno));
            return;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
}

}  // namespace

void AnalyticsRecorder::Deliver(std::string service, std::string kind, std::string name,
                                nlohmann::ordered_json fields) {
    AnalyticsRecord record;
    record.t = SecondsSinceLaunch();
    record.service = std::move(service);
    record.kind = std::move(kind);
    record.name = std::move(name);
    // Line reads the key of each field, and the JSON iterator's key() throws for values that are
    // not objects, so a number or an array is replaced by an empty object.
    record.fields = fields.is_object() ? std::move(fields) : nlohmann::ordered_json::object();
    std::string line = Line(record);
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    WriteLine(store, line);
    // At 1024 records the oldest 512 go in one step and the new one makes 513, so the costly shift
    // of the vector happens once per 512 deliveries.
    if (store.records.size() >= kKeptRecords)
        store.records.erase(store.records.begin(), store.records.begin() + kKeptRecords / 2);
    store.records.push_back(std::move(record));
}

std::vector<AnalyticsRecord> AnalyticsRecorder::Records() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.records;
}

std::vector<AnalyticsRecord> AnalyticsRecorder::Records(std::string_view service) {
    std::vector<AnalyticsRecord> out;
    // Iterates over the copy made by the other overload, so moving records out leaves the store
    // intact and the filtering holds no lock.
    for (AnalyticsRecord& r : Records())
        if (r.service == service) out.push_back(std::move(r));
    return out;
}

void AnalyticsRecorder::Clear() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.records.clear();
}

std::string AnalyticsRecorder::Line(const AnalyticsRecord& record) {
    nlohmann::ordered_json line;
    line["t"] = record.t;
    line["service"] = record.service;
    line["kind"] = record.kind;
    line["name"] = record.name;
    for (auto it = record.fields.begin(); it != record.fields.end(); ++it) {
        // The four fixed keys go in first and win: a field called "name" is skipped instead of
        // replacing the event's name.
        if (!line.contains(it.key())) line[it.key()] = it.value();
    }
    // Names come from the game and may hold any bytes; a bad sequence must not lose the line.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

double AnalyticsRecorder::SecondsSinceLaunch() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kLaunch).count();
}

std::string AnalyticsRecorder::LogPath() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / "analytics.jsonl").string();
}

}  // namespace sdk
