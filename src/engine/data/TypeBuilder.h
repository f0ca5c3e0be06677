/*
 * Fills a TypeInfo with type-erased functions, so that code knowing only names and JSON can create
 * a component, read and write its fields and call its operations. Build passes the builder to
 * T::Describe, whose chained calls append to the record. The stored functions take a void* and
 * cast it back to T, so the pointer must be the address of a T, as castComponent returns it. The
 * FieldCodec specialisations at the end let a field hold a described record or name a data asset
 * by its path.
 */
#pragma once

#include <string>
#include <type_traits>

#include "engine/data/DataAsset.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

/// Describes a type to the registry: its serialised fields and its callable operations.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// Runs T::Describe and fills in how to create and recognise T.
    void Build() {
        // Left unset for an abstract type or one without a default constructor; SceneLoader then
        // refuses the type as a component.
        if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info_.createComponent = [] { return std::unique_ptr<Component>(new T()); };
        }
        if constexpr (std::is_base_of_v<Component, T>) {
            // The result is null when the component is not a T. Otherwise it is the address of the
            // T, the only form that the casts in Field, Method and Base accept.
            info_.castComponent = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
            info_.castComponentConst = [](const Component* c) -> const void* { return dynamic_cast<const T*>(c); };
        }
        if constexpr (std::is_base_of_v<DataAsset, T> && !std::is_abstract_v<T>) {
            info_.createAsset = [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); };
        }
        // A type without a matching Describe still registers, with no fields or operations.
        if constexpr (requires(TypeBuilder<T> & b) { T::Describe(b); }) {
            T::Describe(*this);
        }
    }

    /// Takes over the fields and operations of a registered base type.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // Copies what the base has at this moment, so the base must be registered and described
        // first; if it is not found, nothing is added.
        const TypeInfo* base = TypeRegistry::Of<B>();
        if (!base) return *this;
        for (const FieldInfo& f : base->fields) {
            // The base's reader expects the address of a B, but `o` is the address of a T. Going
            // through T* lets the compiler adjust it: if B lies 16 bytes into T, 16 is added. A
            // direct cast from void* to B* would skip that.
            info_.fields.push_back({f.name,
                                    [read = f.read](void* o, const Json& j, LoadContext& c) {
                                        return read(static_cast<B*>(static_cast<T*>(o)), j, c);
                                    },
                                    [write = f.write](const void* o, const SaveContext& c) {
                                        return write(static_cast<const B*>(static_cast<const T*>(o)), c);
                                    }});
        }
        for (const MethodInfo& m : base->methods) {
            MethodInfo copy = m;
            copy.call = [call = m.call](void* o, const Argument& a) { call(static_cast<B*>(static_cast<T*>(o)), a); };
            info_.methods.push_back(std::move(copy));
        }
        return *this;
    }

    /// A serialised field, read from content under `name`.
    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        // The codec is picked at compile time from the member's type, so a field of a type without
        // a FieldCodec does not compile.
        info_.fields.push_back({std::move(name),
                                [member](void* o, const Json& j, LoadContext& c) {
                                    return FieldCodec<M>::Read(j, static_cast<T*>(o)->*member, c);
                                },
                                [member](const void* o, const SaveContext& c) {
                                    return FieldCodec<M>::Write(static_cast<const T*>(o)->*member, c);
                                }});
        return *this;
    }

    // The overload chosen by the signature of `fn` sets both the recorded ArgKind and the
    // conversion: a void(float) member is stored as ArgKind::Float and called with AsFloat(a).
    // This one drops the argument.
    TypeBuilder& Method(std::string name, void (T::*fn)()) {
        return Add(std::move(name), ArgKind::None, [fn](void* o, const Argument&) { (static_cast<T*>(o)->*fn)(); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(int)) {
        return Add(std::move(name), ArgKind::Int,
                   [fn](void* o, const Argument& a) { (static_cast<T*>(o)->*fn)(AsInt(a)); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(float)) {
        return Add(std::move(name), ArgKind::Float,
                   [fn](void* o, const Argument& a) { (static_cast<T*>(o)->*fn)(AsFloat(a)); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(bool)) {
        return Add(std::move(name), ArgKind::Bool,
                   [fn](void* o, const Argument& a) { (static_cast<T*>(o)->*fn)(AsBool(a)); });
    }
    TypeBuilder& Method(std::string name, void (T::*fn)(std::string)) {
        return Add(std::move(name), ArgKind::String,
                   [fn](void* o, const Argument& a) { (static_cast<T*>(o)->*fn)(AsString(a)); });
    }
    // The string from AsString is a temporary that lives until the call returns, so `fn` must copy
    // it to keep it.
    TypeBuilder& Method(std::string name, void (T::*fn)(const std::string&)) {
        return Add(std::move(name), ArgKind::String,
                   [fn](void* o, const Argument& a) { (static_cast<T*>(o)->*fn)(AsString(a)); });
    }
    /// A static operation that a scene may wire (the instance is ignored).
    TypeBuilder& StaticMethod(std::string name, void (*fn)()) {
        return Add(
            std::move(name), ArgKind::None, [fn](void*, const Argument&) { fn(); }, true);
    }
    TypeBuilder& StaticMethod(std::string name, void (*fn)(int)) {
        return Add(
            std::move(name), ArgKind::Int, [fn](void*, const Argument& a) { fn(AsInt(a)); }, true);
    }

    static int AsInt(const Argument& a);
    static float AsFloat(const Argument& a);
    static bool AsBool(const Argument& a);
    static std::string AsString(const Argument& a);

private:
    TypeBuilder& Add(std::string name, ArgKind kind, std::function<void(void*, const Argument&)> call,
                     bool isStatic = false) {
        // Appends without looking for the name, so an operation that repeats one taken over by
        // Base leaves two entries.
        info_.methods.push_back({std::move(name), kind, isStatic, std::move(call)});
        return *this;
    }
    // The record being filled, owned elsewhere. The stored functions do not refer to the builder,
    // which may go away after Build.
    TypeInfo& info_;
};

// Declared before the member definitions below because the calls there do not depend on T, so the
// names must be known where the templates are written.
int ArgumentAsInt(const Argument& a);
float ArgumentAsFloat(const Argument& a);
bool ArgumentAsBool(const Argument& a);
std::string ArgumentAsString(const Argument& a);

template <class T>
int TypeBuilder<T>::AsInt(const Argument& a) {
    return ArgumentAsInt(a);
}
template <class T>
float TypeBuilder<T>::AsFloat(const Argument& a) {
    return ArgumentAsFloat(a);
}
template <class T>
bool TypeBuilder<T>::AsBool(const Argument& a) {
    return ArgumentAsBool(a);
}
template <class T>
std::string TypeBuilder<T>::AsString(const Argument& a) {
    return ArgumentAsString(a);
}

/// Plain records with a Describe (read as a JSON object of their fields).
template <class T>
    struct FieldCodec < T,
    std::enable_if_t < !std::is_base_of_v<Component, T> && !std::is_base_of_v<DataAsset, T> && std::is_class_v<T> &&
        requires(TypeBuilder<T> & b) {
    T::Describe(b);
} >> {static bool Read(const Json& j, T& out, LoadContext& ctx){return ReadRecord(TypeRegistry::Of<T>(), &out, j, ctx);
}  // namespace engine
static Json Write(const T& v, const SaveContext& ctx) { return WriteRecord(TypeRegistry::Of<T>(), &v, ctx); }
}
;

/// A data asset by its path under the content's assets folder ("Tops").
template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
    static bool Read(const Json& j, std::shared_ptr<T>& out, LoadContext& ctx) {
        if (j.is_null()) return out = nullptr, true;
        if (!j.is_string()) return ctx.Error("expected an asset path"), false;
        std::string error;
        auto asset = AssetDatabase::Load(j.get<std::string>(), error);
        out = std::dynamic_pointer_cast<T>(asset);
        // The pointer is null both when loading failed and when the asset is not a T. An empty
        // `error` means the load reported nothing, which leaves the type as the cause.
        if (!out)
            return ctx.Error(error.empty() ? "asset " + j.get<std::string>() + " is of another type" : error), false;
        return true;
    }
    static Json Write(const std::shared_ptr<T>& v, const SaveContext&) {
        return v ? Json(v->assetPath) : Json(nullptr);
    }
};

}  // namespace engine
