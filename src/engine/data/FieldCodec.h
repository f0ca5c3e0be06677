/*
 * Converts fields to and from JSON through specialisations of one template, picked at compile time
 * by the field's type. Readers report a mismatch through the LoadContext and return false, so the
 * caller decides whether to go on with other fields. Lists hand their elements to the element
 * type's codec, and vectors and colours share ReadFloats. Object references depend on the
 * callbacks in the two contexts, which translate between a GameObject and its JSON form.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Json.h"
#include "engine/data/LoadContext.h"

namespace engine {

/// How a field type is read from content and written back (for copies). Specialise it for a
/// new field type: `static bool Read(const Json&, T&, LoadContext&)` and
/// `static Json Write(const T&, const SaveContext&)`.
template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& out, LoadContext& ctx) {
        if (!j.is_boolean()) return ctx.Error("expected true or false"), false;
        out = j.get<bool>();
        return true;
    }
    static Json Write(const bool& v, const SaveContext&) { return v; }
};

// Leaves bool to the codec above, which takes only true or false and not 0 or 1. A number written
// as 3.0 counts as floating point in the parsed JSON and is refused.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& j, T& out, LoadContext& ctx) {
        if (!j.is_number_integer()) return ctx.Error("expected an integer"), false;
        out = j.get<T>();
        return true;
    }
    static Json Write(const T& v, const SaveContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    // Whole numbers are accepted too, so content may say 2 where 2.0 is meant.
    static bool Read(const Json& j, T& out, LoadContext& ctx) {
        if (!j.is_number()) return ctx.Error("expected a number"), false;
        out = j.get<T>();
        return true;
    }
    static Json Write(const T& v, const SaveContext&) { return v; }
};

/// Enumerations are stored as their integer value.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static bool Read(const Json& j, T& out, LoadContext& ctx) {
        if (!j.is_number_integer()) return ctx.Error("expected an enumeration value (integer)"), false;
        out = static_cast<T>(j.get<int>());
        return true;
    }
    static Json Write(const T& v, const SaveContext&) { return static_cast<int>(v); }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, LoadContext& ctx) {
        if (!j.is_string()) return ctx.Error("expected a string"), false;
        out = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v, const SaveContext&) { return v; }
};

// The target must have room for maxCount consecutive floats. Shorter lists leave the rest as they
// were, so callers preset any optional component.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx);

template <>
struct FieldCodec<Vector2> {
    // Filling starts at x and runs on into y, so the two must stay adjacent floats in this order.
    // The same holds for the members of Vector3 and Color.
    static bool Read(const Json& j, Vector2& out, LoadContext& ctx) { return ReadFloats(j, &out.x, 2, 2, ctx); }
    static Json Write(const Vector2& v, const SaveContext&) { return Json::array({v.x, v.y}); }
};

/// [x, y] or [x, y, z].
template <>
struct FieldCodec<Vector3> {
    static bool Read(const Json& j, Vector3& out, LoadContext& ctx) {
        // Cleared first because a list of two never reaches z: [3, 4] reads as (3, 4, 0) whatever
        // was there before.
        out.z = 0;
        return ReadFloats(j, &out.x, 2, 3, ctx);
    }
    static Json Write(const Vector3& v, const SaveContext&) { return Json::array({v.x, v.y, v.z}); }
};

/// "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] in 0..1.
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& out, LoadContext& ctx);
    // Written as floats and not as hex text, which would round each channel to steps of 1/255.
    static Json Write(const Color& v, const SaveContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

// Needs a codec for T. T cannot be bool, because the elements of std::vector<bool> do not bind to
// the bool& its reader takes.
template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) return ctx.Error("expected a list"), false;
        out.clear();
        // After the clear, this makes fresh elements, so no value of the former list remains where
        // an element fails to read.
        out.resize(j.size());
        bool ok = true;
        // Read stands before "&& ok" so that it still runs after a failure, and one load reports
        // the errors of all elements.
        for (size_t i = 0; i < j.size(); ++i) ok = FieldCodec<T>::Read(j[i], out[i], ctx) && ok;
        return ok;
    }
    static Json Write(const std::vector<T>& v, const SaveContext& ctx) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldCodec<T>::Write(e, ctx));
        return a;
    }
};

/// A reference to an object: its path from a root of the same file ("Canvas/Panel"), or null.
template <>
struct FieldCodec<Ref<GameObject>> {
    static bool Read(const Json& j, Ref<GameObject>& out, LoadContext& ctx) {
        // Null is a valid value that clears the reference; only a path that finds no object is an
        // error.
        if (j.is_null()) return out = nullptr, true;
        // Without a resolver, any reference other than null is reported as not found.
        GameObject* found = ctx.resolveObject ? ctx.resolveObject(j) : nullptr;
        if (!found) return ctx.Error("no object at " + j.dump()), false;
        out = found;
        return true;
    }
    static Json Write(const Ref<GameObject>& v, const SaveContext& ctx) {
        // A set reference needs objectToJson to be filled in, as calling an empty std::function
        // throws; a null one never gets that far.
        return v ? ctx.objectToJson(v.Get()) : Json(nullptr);
    }
};

/// A reference to a component: the path of its object; the first component of the field's type.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool Read(const Json& j, Ref<T>& out, LoadContext& ctx) {
        if (j.is_null()) return out = nullptr, true;
        GameObject* found = ctx.resolveObject ? ctx.resolveObject(j) : nullptr;
        if (!found) return ctx.Error("no object at " + j.dump()), false;
        // The lookup happens during the read, so the target's components must already be attached
        // by then.
        T* component = found->GetComponent<T>();
        if (!component) return ctx.Error("object " + found->Path() + " has no component of the field's type"), false;
        out = component;
        return true;
    }
    static Json Write(const Ref<T>& v, const SaveContext& ctx) {
        // Only the object is written; reading finds the component again by the field's type.
        return v ? ctx.objectToJson(v->gameObject()) : Json(nullptr);
    }
};

}  // namespace engine
