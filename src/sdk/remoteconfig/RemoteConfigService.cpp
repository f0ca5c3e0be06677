#include "sdk/remoteconfig/RemoteConfigService.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/Application.h"
#include "sdk/remoteconfig/HttpFetch.h"
#include "sdk/remoteconfig/RemoteConfigCache.h"

namespace sdk {
namespace {

constexpr std::chrono::milliseconds kTimeout{5000};

std::mutex sourceMutex;
std::string configuredSource;
std::atomic<int> generation{0};
std::atomic<int> fetches{0};

RuntimeConfig& Current() {
    static RuntimeConfig config;
    return config;
}

// Workers are joined, never detached: a fetch is bounded by its time-out, and a worker must not
// outlive the queue it posts to.
struct Workers {
    std::mutex mutex;
    std::vector<std::thread> threads;
    ~Workers() {
        for (std::thread& t : threads)
            if (t.joinable()) t.join();
    }
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

/// What the source said: a document text, or why there is none. `invalid` marks an answer that
/// came but cannot be used (oversized), which is reported like a malformed one.
struct SourceAnswer {
    bool answered = false;
    bool invalid = false;
    std::string text;
    std::string note;
};

SourceAnswer ReadFileSource(const std::string& path) {
    SourceAnswer answer;
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        answer.note = "the configuration file cannot be read";
        return answer;
    }
    if (size > RuntimeConfig::kMaxDocumentBytes) {
        answer.invalid = true;
        answer.note = "the answer is larger than " + std::to_string(RuntimeConfig::kMaxDocumentBytes) + " bytes";
        return answer;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    if (!in || static_cast<size_t>(in.gcount()) != size) {
        answer.note = "the configuration file cannot be read";
        return answer;
    }
    answer.answered = true;
    answer.text = std::move(text);
    return answer;
}

SourceAnswer AskSource(const std::string& source) {
    if (source.empty()) return {false, false, {}, "no source configured"};
    if (StartsWith(source, "http://") || StartsWith(source, "https://")) {
        HttpAnswer http = HttpGet(source, kTimeout, RuntimeConfig::kMaxDocumentBytes);
        if (http.oversized) return {false, true, {}, http.error};
        if (!http.ok) return {false, false, {}, "the server did not answer: " + http.error};
        return {true, false, std::move(http.body), {}};
    }
    if (StartsWith(source, "file://")) return ReadFileSource(source.substr(7));
    if (source.find("://") != std::string::npos) return {false, false, {}, "unsupported source scheme"};
    return ReadFileSource(source);
}

void Deliver(int gen, ConfigResponse response, RuntimeConfig config) {
    engine::MainThreadQueue::Post([gen, response = std::move(response), config = std::move(config)] {
        if (gen != generation.load()) return;
        Current() = config;
        RemoteConfigService::FetchCompleted.Raise(response);
    });
}

void RunFetch(int gen, std::string source, std::string dataDir) {
    SourceAnswer answer = AskSource(source);
    std::string note = answer.note;
    if (answer.answered) {
        std::string error;
        if (auto config = RuntimeConfig::Parse(answer.text, error)) {
            std::string writeError;
            if (!RemoteConfigCache::Write(dataDir, config->Serialize(), writeError))
                engine::Log::Warning("Remote config: cannot keep the answer as the cache: " + writeError);
            Deliver(gen, {ConfigOrigin::Remote, {}}, std::move(*config));
            return;
        }
        note = "the answer is malformed: " + error;
        engine::Log::Warning("Remote config: " + note + "; it is ignored");
    } else if (answer.invalid) {
        engine::Log::Warning("Remote config: " + note + "; it is ignored");
    } else {
        engine::Log::Debug("Remote config: " + note);
    }

    if (auto cached = RemoteConfigCache::Read(dataDir, RuntimeConfig::kMaxDocumentBytes)) {
        std::string error;
        if (auto config = RuntimeConfig::Parse(*cached, error)) {
            Deliver(gen, {ConfigOrigin::Cached, note}, std::move(*config));
            return;
        }
        engine::Log::Warning("Remote config: the cache is unusable (" + error + "); it is ignored");
    }
    Deliver(gen, {ConfigOrigin::Default, note}, RuntimeConfig{});
}

}  // namespace

const char* ToString(ConfigOrigin origin) {
    switch (origin) {
        case ConfigOrigin::Default: return "Default";
        case ConfigOrigin::Cached: return "Cached";
        case ConfigOrigin::Remote: return "Remote";
    }
    return "Unknown";
}

void RemoteConfigService::SetSource(std::string source) {
    std::lock_guard lock(sourceMutex);
    configuredSource = std::move(source);
}

std::string RemoteConfigService::source() {
    std::lock_guard lock(sourceMutex);
    return configuredSource;
}

void RemoteConfigService::FetchConfigs(const UserAttributes&, const AppAttributes&) {
    std::string from = source();
    std::string dataDir = engine::Application::persistentDataPath();
    ++fetches;
    engine::Log::Debug(from.empty() ? "Remote config: fetching (no source configured)" : "Remote config: fetching");
    int gen = generation.load();
    Workers& workers = TheWorkers();
    std::lock_guard lock(workers.mutex);
    workers.threads.emplace_back(RunFetch, gen, std::move(from), std::move(dataDir));
}

const RuntimeConfig& RemoteConfigService::appConfig() { return Current(); }

int RemoteConfigService::fetchCount() { return fetches.load(); }

void RemoteConfigService::WaitForWorkers() {
    std::vector<std::thread> running;
    {
        Workers& workers = TheWorkers();
        std::lock_guard lock(workers.mutex);
        running.swap(workers.threads);
    }
    for (std::thread& t : running)
        if (t.joinable()) t.join();
}

void RemoteConfigService::ResetForTesting() {
    WaitForWorkers();
    ++generation;
    fetches = 0;
    Current() = RuntimeConfig{};
    FetchCompleted.Clear();
    SetSource({});
}

}  // namespace sdk
