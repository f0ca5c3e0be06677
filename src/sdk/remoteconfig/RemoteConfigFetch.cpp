/*
 * Turns a source string into one result: the source is asked first, its answer is parsed and
 * cached, and failing that the cached document is used, or else an empty configuration. AskSource
 * and FromHttp reduce files and HTTP answers to one SourceAnswer, and Conclude makes the choice
 * from it. The blocking path runs all of this in one call, while the build without threads passes
 * an HTTP answer to Conclude from a callback.
 */
#include "sdk/remoteconfig/RemoteConfigFetch.h"

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "sdk/remoteconfig/HttpFetch.h"
#include "sdk/remoteconfig/RemoteConfigCache.h"

namespace sdk {
namespace {

constexpr std::chrono::milliseconds kTimeout{5000};

// Searching backwards from position 0 can match only at the start, so the rest of a long text is
// not scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

/// What the source said: a document text, or why there is none. `invalid` marks an answer that
/// came but cannot be used (oversized), which is reported like a malformed one.
struct SourceAnswer {
    // Set only when text holds a whole document; it may still fail to parse, which Conclude finds
    // out.
    bool answered = false;
    bool invalid = false;
    std::string text;
    std::string note;
};

SourceAnswer ReadFileSource(const std::string& path) {
    SourceAnswer answer;
    std::string error;
    if (!engine::ReadBoundedFile(path, RuntimeConfig::kMaxDocumentBytes, answer.text, error)) {
        // Drops whatever a failed read may have left, so text is empty unless answered is set.
        answer.text.clear();
        // An oversized file came but cannot be used; a missing or unreadable one is no answer.
        answer.invalid = error.find("larger than") != std::string::npos;
        answer.note = answer.invalid
                          ? "the answer is larger than " + std::to_string(RuntimeConfig::kMaxDocumentBytes) + " bytes"
                          : "the configuration file cannot be read";
        return answer;
    }
    answer.answered = true;
    return answer;
}

bool IsHttpSource(const std::string& source) { return StartsWith(source, "http://") || StartsWith(source, "https://"); }

SourceAnswer FromHttp(HttpAnswer http) {
    // Tested before ok, since an oversized answer also has ok false and would otherwise pass for a
    // silent server, logged at debug level instead of as a warning.
    if (http.oversized) return {false, true, {}, http.error};
    if (!http.ok) return {false, false, {}, "the server did not answer: " + http.error};
    return {true, false, std::move(http.body), {}};
}

SourceAnswer AskSource(const std::string& source, [[maybe_unused]] const std::atomic<bool>& cancel) {
    if (source.empty()) return {false, false, {}, "no source configured"};
#ifndef STYLEDUEL_SINGLE_THREADED
    // Left out of the build without threads, where FetchWithoutThreads sends these sources to
    // HttpGetAsync and they do not get here.
    if (IsHttpSource(source)) return FromHttp(HttpGet(source, kTimeout, RuntimeConfig::kMaxDocumentBytes, cancel));
#endif
    if (StartsWith(source, "file://")) return ReadFileSource(source.substr(7));
    // Must follow the schemes handled above; what remains without "://" is taken as a plain path.
    if (source.find("://") != std::string::npos) return {false, false, {}, "unsupported source scheme"};
    return ReadFileSource(source);
}

/// The result from what the source said: its answer, else the cache, else no values.
FetchResult Conclude(const SourceAnswer& answer, const std::string& dataDir) {
    std::string note = answer.note;
    if (answer.answered) {
        std::string error;
        if (auto config = RuntimeConfig::Parse(answer.text, error)) {
            for (const std::string& key : config->ignoredKeys())
                engine::Log::Warning("Remote config: \"" + key +
                                     "\" is not a boolean, number or string; it reads as absent");
            // A failed cache write costs only a warning: the parsed values are still returned as
            // remote.
            std::string writeError;
            if (!RemoteConfigCache::Write(dataDir, config->Serialize(), writeError))
                engine::Log::Warning("Remote config: cannot keep the answer as the cache: " + writeError);
            return {{ConfigOrigin::Remote, {}}, std::move(*config)};
        }
        // Replaces the empty note of an answered source, so the cached or default result below
        // tells why the answer was not used.
        note = "the answer is malformed: " + error;
        engine::Log::Warning("Remote config: " + note + "; it is ignored");
    } else if (answer.invalid) {
        engine::Log::Warning("Remote config: " + note + "; it is ignored");
    } else {
        engine::Log::Debug("Remote config: " + note);
    }

    // Reached when there was no answer, an oversized one or a malformed one; the cached text is
    // parsed under the same rules as a fresh answer.
    if (auto cached = RemoteConfigCache::Read(dataDir, RuntimeConfig::kMaxDocumentBytes)) {
        std::string error;
        if (auto config = RuntimeConfig::Parse(*cached, error))
            return {{ConfigOrigin::Cached, note}, std::move(*config)};
        engine::Log::Warning("Remote config: the cache is unusable (" + error + "); it is ignored");
    }
    return {{ConfigOrigin::Default, note}, RuntimeConfig{}};
}

}  // namespace

FetchResult FetchOnce(const std::string& source, const std::string& dataDir, const std::atomic<bool>& cancel) {
    SourceAnswer answer = AskSource(source, cancel);
    // Checked before Conclude, so a cancelled fetch neither reads nor replaces the cache, even if
    // its answer had already arrived.
    if (cancel.load()) return {{ConfigOrigin::Default, "cancelled"}, RuntimeConfig{}};
    return Conclude(answer, dataDir);
}

#ifdef STYLEDUEL_SINGLE_THREADED
void FetchWithoutThreads(const std::string& source, const std::string& dataDir, std::function<void(FetchResult)> done) {
    if (!IsHttpSource(source)) {
        // Nothing can cancel a read that finishes within this call, so FetchOnce gets a flag that
        // stays false.
        static const std::atomic<bool> never{false};
        done(FetchOnce(source, dataDir, never));
        return;
    }
    // The callback owns copies of dataDir and done, because it runs after this function has
    // returned.
    HttpGetAsync(
        source, kTimeout, RuntimeConfig::kMaxDocumentBytes,
        [dataDir, done = std::move(done)](HttpAnswer http) { done(Conclude(FromHttp(std::move(http)), dataDir)); });
}
#endif

}  // namespace sdk
