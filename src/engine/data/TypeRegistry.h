#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/data/Argument.h"
#include "engine/data/Json.h"
#include "engine/data/LoadContext.h"

namespace engine {

class Component;
class DataAsset;

/// One serialised field of a registered type, working on a type-erased instance.
struct FieldInfo {
    std::string name;
    std::function<bool(void* instance, const Json& value, LoadContext& ctx)> read;
    std::function<Json(const void* instance, const SaveContext& ctx)> write;
};

/// One callable operation: no argument, or one int, float, bool or string.
struct MethodInfo {
    std::string name;
    ArgKind kind = ArgKind::None;
    bool isStatic = false;
    std::function<void(void* instance, const Argument& arg)> call;
};

/// What the registry knows of a component, asset or record type.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::function<std::shared_ptr<DataAsset>()> createAsset;
    std::function<void*(Component*)> castComponent;  // null when not of this type
    std::function<const void*(const Component*)> castComponentConst;

    const FieldInfo* FindField(const std::string& n) const;
    const MethodInfo* FindMethod(const std::string& n) const;
};

template <class T>
class TypeBuilder;

/// Every type that scenes, templates and assets can name. T provides
/// `static void Describe(TypeBuilder<T>&)`; each room declares its types in one list
/// (RegisterEngineTypes and the like) that programs call before loading content, so the list
/// is what links the types in.
class TypeRegistry {
public:
    /// By registered name; null when unknown.
    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(std::type_index type);
    template <class T>
    static const TypeInfo* Of() {
        return Find(std::type_index(typeid(T)));
    }
    /// The registered type of a component instance (most derived registered type).
    static const TypeInfo* OfInstance(const Component& component);
    static std::vector<std::string> Names();

    /// Registration (used by ENGINE_REGISTER_TYPE).
    static bool Declare(std::string name, std::type_index type, std::function<void(TypeInfo&)> build);

private:
    static void BuildAll();
};

}  // namespace engine

#include "engine/data/TypeBuilder.h"

namespace engine {
/// Declares T under `name` (RegisterType<Button>("Button")); its description is read on first use.
template <class T>
void RegisterType(std::string name) {
    TypeRegistry::Declare(std::move(name), std::type_index(typeid(T)),
                          [](TypeInfo& info) { TypeBuilder<T>(info).Build(); });
}
}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
/// Registers T under its own name from a static initialiser. For a program's own types (a test's,
/// a benchmark's), whose object files are always linked; a room's types go in its list, since
/// an archive member nothing refers to is left out of the link with its initialiser.
#define ENGINE_REGISTER_TYPE(T)                                                                     \
    static const bool ENGINE_CONCAT(engineRegistered_, __LINE__) = ::engine::TypeRegistry::Declare( \
        #T, std::type_index(typeid(T)), [](::engine::TypeInfo& info) { ::engine::TypeBuilder<T>(info).Build(); })
/// Registers T under a given name (for types inside a namespace).
#define ENGINE_REGISTER_TYPE_AS(T, NAME)                                                            \
    static const bool ENGINE_CONCAT(engineRegistered_, __LINE__) = ::engine::TypeRegistry::Declare( \
        NAME, std::type_index(typeid(T)), [](::engine::TypeInfo& info) { ::engine::TypeBuilder<T>(info).Build(); })
