/*
 * Keeps one shared table of types, found by name or by type_index, and builds a type's description
 * only when it is first looked up. Declare just stores a callback; both Find overloads end in
 * Built, which runs it and caches the result. A recursive mutex guards the table, so a callback
 * can call Find again on the same thread.
 */
#include "engine/data/TypeRegistry.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Entry {
    std::string name;
    std::type_index type;
    std::function<void(TypeInfo&)> build;
    std::unique_ptr<TypeInfo> info;
    bool building = false;
};

struct State {
    // The maps hold raw pointers to these entries; unique_ptr keeps their addresses fixed when the
    // vector grows.
    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<std::string, Entry*> byName;
    std::unordered_map<std::type_index, Entry*> byType;
    std::recursive_mutex mutex;
};

State& S() {
    // Constructed on first call, so Declare also works from static initialisers in other source
    // files.
    static State s;
    return s;
}

// While a build runs, info is still unset, so a nested lookup of the same type gets null instead
// of recursing without end.
const TypeInfo* Built(Entry* e) {
    if (!e) return nullptr;
    if (!e->info && !e->building) {
        e->building = true;
        auto info = std::make_unique<TypeInfo>();
        info->name = e->name;
        info->type = e->type;
        e->build(*info);
        e->info = std::move(info);
        e->building = false;
    }
    return e->info.get();
}

}  // namespace

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

bool TypeRegistry::Declare(std::string name, std::type_index type, std::function<void(TypeInfo&)> build) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (s.byName.count(name)) {
        Log::Error("type registered twice: " + name);
        return false;
    }
    auto entry = std::make_unique<Entry>(Entry{name, type, std::move(build), nullptr});
    s.byName[name] = entry.get();
    s.byType[type] = entry.get();
    s.entries.push_back(std::move(entry));
    return true;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : Built(it->second);
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.byType.find(type);
    return it == s.byType.end() ? nullptr : Built(it->second);
}

const TypeInfo* TypeRegistry::OfInstance(const Component& component) {
    // typeid on the reference gives the object's dynamic class; only that exact class is looked
    // up, not its bases.
    return Find(std::type_index(typeid(component)));
}

std::vector<std::string> TypeRegistry::Names() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> names;
    for (const auto& [name, entry] : s.byName) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

std::string Component::TypeName() const {
    const TypeInfo* info = TypeRegistry::OfInstance(*this);
    return info ? info->name : std::string();
}

}  // namespace engine
