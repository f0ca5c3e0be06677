#include "engine/data/DataAsset.h"

#include <sys/stat.h>

#include <ctime>
#include <map>
#include <mutex>

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/data/JsonDepth.h"
#include "engine/data/LoadContext.h"
#include "engine/data/TypeRegistry.h"

#ifndef STYLEDUEL_CONTENT_ROOT
#define STYLEDUEL_CONTENT_ROOT "content"
#endif

namespace engine {
namespace {
std::string& RootSetting() {
    static std::string root = STYLEDUEL_CONTENT_ROOT;
    return root;
}
std::map<std::string, std::shared_ptr<DataAsset>>& Cache() {
    static std::map<std::string, std::shared_ptr<DataAsset>> cache;
    return cache;
}
bool SafeRelativePath(const std::string& path) {
    return !path.empty() && path[0] != '/' && path.find("..") == std::string::npos &&
           path.find('\\') == std::string::npos;
}
}  // namespace

std::string ContentPaths::Root() { return RootSetting(); }
void ContentPaths::SetRoot(std::string root) { RootSetting() = std::move(root); }

namespace {

/// Parsed content files by path, with the bytes they were parsed from. Scenes and templates
/// are read again on every load; parsing is the costly part, so an unchanged file is parsed once.
struct ParsedFile {
    std::string bytes;
    std::shared_ptr<const Json> document;
    struct stat seen {};
    // `seen` was taken long enough after the file's last change that any later write shows
    // in its status: then an unchanged status means unchanged bytes, and reading is skipped.
    bool settled = false;
};

std::mutex& ParsedMutex() {
    static std::mutex& mutex = *new std::mutex;
    return mutex;
}

std::map<std::string, ParsedFile>& Parsed() {
    static std::map<std::string, ParsedFile>& parsed = *new std::map<std::string, ParsedFile>;
    return parsed;
}

bool SameStatus(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

/// Whether the file's last change lies well before now. File times come from a coarse clock
/// (a few milliseconds), so a write right after another may leave the times as they were; a
/// second later it cannot. The change time cannot be set back by hand as the modification time can.
bool LongUnchanged(const struct stat& status) {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - status.st_ctim.tv_sec > 1;
}

}  // namespace

std::shared_ptr<const Json> ReadJsonDocument(const std::string& path, std::string& error) {
    struct stat status {};
    const bool haveStatus = ::stat(path.c_str(), &status) == 0;
    {
        std::lock_guard lock(ParsedMutex());
        auto it = Parsed().find(path);
        if (it != Parsed().end() && haveStatus && it->second.settled && SameStatus(it->second.seen, status))
            return it->second.document;
    }
    std::string bytes;
    if (!ReadBoundedFile(path, kMaxContentFileBytes, bytes, error)) return nullptr;
    {
        std::lock_guard lock(ParsedMutex());
        auto it = Parsed().find(path);
        // Compared by content, not by time stamp: a file rewritten within the clock's
        // resolution must not be served from before.
        if (it != Parsed().end() && it->second.bytes == bytes) {
            it->second.seen = status;
            it->second.settled = haveStatus && LongUnchanged(status);
            return it->second.document;
        }
    }
    if (!JsonNestingWithin(bytes)) {
        error = path + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return nullptr;
    }
    auto document = std::make_shared<Json>(Json::parse(bytes, nullptr, false, true));
    if (document->is_discarded()) {
        // Parse again with exceptions only to learn where it went wrong.
        try {
            Json ignored = Json::parse(bytes, nullptr, true, true);
        } catch (const Json::parse_error& e) {
            error = path + ": malformed JSON: " + e.what();
            return nullptr;
        }
        error = path + ": malformed JSON";
        return nullptr;
    }
    std::lock_guard lock(ParsedMutex());
    Parsed()[path] = ParsedFile{std::move(bytes), document, status, haveStatus && LongUnchanged(status)};
    return document;
}

bool ReadJsonFile(const std::string& path, Json& out, std::string& error) {
    std::shared_ptr<const Json> document = ReadJsonDocument(path, error);
    if (!document) return false;
    out = *document;
    return true;
}

bool ReadRecord(const TypeInfo* info, void* instance, const Json& j, LoadContext& ctx,
                std::initializer_list<const char*> skipKeys) {
    if (!info) return ctx.Error("type is not registered"), false;
    if (!j.is_object()) return ctx.Error("expected an object of " + info->name + " fields"), false;
    bool ok = true;
    std::string outerField = ctx.field;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool skip = false;
        for (const char* k : skipKeys) skip = skip || it.key() == std::string_view(k);
        if (skip) continue;
        // Assigned in place: a field name per field read is the loader's most repeated string.
        if (outerField.empty()) {
            ctx.field.assign(it.key());
        } else {
            ctx.field.assign(outerField).append(".").append(it.key());
        }
        const FieldInfo* field = info->FindField(it.key());
        if (!field) {
            ctx.Error(info->name + " has no such field");
            ok = false;
            continue;
        }
        ok = field->read(instance, it.value(), ctx) && ok;
    }
    ctx.field = outerField;
    return ok;
}

Json WriteRecord(const TypeInfo* info, const void* instance, const SaveContext& ctx) {
    Json j = Json::object();
    if (!info) return j;
    for (const FieldInfo& f : info->fields) j[f.name] = f.write(instance, ctx);
    return j;
}

std::shared_ptr<DataAsset> AssetDatabase::Load(const std::string& path, std::string& error) {
    static std::recursive_mutex mutex;
    std::lock_guard lock(mutex);
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    if (!SafeRelativePath(path)) {
        error = "asset path " + path + " must be relative to the assets folder";
        return nullptr;
    }
    std::string file = ContentPaths::Asset(path);
    Json j;
    if (!ReadJsonFile(file, j, error)) return nullptr;
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        error = file + ": an asset needs a \"type\"";
        return nullptr;
    }
    const TypeInfo* info = TypeRegistry::Find(j["type"].get<std::string>());
    if (!info || !info->createAsset) {
        error = file + ": unknown asset type " + j["type"].dump();
        return nullptr;
    }
    if (j.contains("name") && !j["name"].is_string()) {
        error = file + ": the asset's \"name\" must be a string";
        return nullptr;
    }
    std::shared_ptr<DataAsset> asset = info->createAsset();
    asset->assetPath = path;
    asset->name = j.contains("name") ? j["name"].get<std::string>() : path.substr(path.find_last_of('/') + 1);
    std::vector<std::string> errors;
    LoadContext ctx;
    ctx.file = file;
    ctx.errors = &errors;
    if (!ReadRecord(info, asset.get(), j, ctx, {"type", "name"})) {
        error = errors.empty() ? file + ": invalid" : errors.front();
        for (size_t i = 1; i < errors.size(); ++i) Log::Error(errors[i]);
        return nullptr;
    }
    cache[path] = asset;
    return asset;
}

void AssetDatabase::Clear() { Cache().clear(); }

}  // namespace engine
