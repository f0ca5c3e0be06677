#pragma once

#include <memory>
#include <string>

#include "engine/data/Json.h"

namespace engine {

struct TypeInfo;
struct LoadContext;
struct SaveContext;

/// A designer-authored data asset (content/assets/<path>.json). Loaded once and shared: every
/// holder sees the same instance, run-time changes included.
class DataAsset {
public:
    virtual ~DataAsset() = default;
    /// The name it was saved under.
    std::string name;
    /// Its path under the assets folder, as content refers to it.
    std::string assetPath;
};

/// Loads and caches data assets by path.
class AssetDatabase {
public:
    /// The asset at `path`; null with `error` filled when it cannot be read.
    static std::shared_ptr<DataAsset> Load(const std::string& path, std::string& error);
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        std::string error;
        return std::dynamic_pointer_cast<T>(Load(path, error));
    }
    /// Forgets every cached asset, so the next load reads the files again.
    static void Clear();
};

/// Content folders: scenes, templates and assets live under one root.
class ContentPaths {
public:
    static std::string Root();
    static void SetRoot(std::string root);
    static std::string Scene(const std::string& name) { return Root() + "/scenes/" + name + ".json"; }
    static std::string Template(const std::string& name) { return Root() + "/templates/" + name + ".json"; }
    static std::string Asset(const std::string& path) { return Root() + "/assets/" + path + ".json"; }
};

/// Reads the fields of a registered type from a JSON object; unknown keys are errors, except
/// those listed in `skipKeys`.
bool ReadRecord(const TypeInfo* info, void* instance, const Json& j, LoadContext& ctx,
                std::initializer_list<const char*> skipKeys = {});
Json WriteRecord(const TypeInfo* info, const void* instance, const SaveContext& ctx);

/// Reads a JSON file; false with `error` on a missing or malformed file.
bool ReadJsonFile(const std::string& path, Json& out, std::string& error);
/// The same without a copy: the parsed document, shared with later reads of the unchanged
/// file; null with `error` on a missing or malformed file.
std::shared_ptr<const Json> ReadJsonDocument(const std::string& path, std::string& error);

}  // namespace engine
