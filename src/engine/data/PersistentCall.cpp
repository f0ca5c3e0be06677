/*
 * Runs operations that content has wired to events, and reads and writes those wirings. Read
 * checks the target, component, operation and argument kind while loading, so that mistakes
 * surface there with their location. Invoke looks the operation up by name again on each call,
 * since only names are stored. GameObject is handled apart from the type registry and offers just
 * SetActive.
 */
#include "engine/data/PersistentCall.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace engine {
namespace {

// An operation without a parameter accepts any argument. An int also fits a float parameter,
// because ArgumentAsFloat converts it, but a float does not fit an int one.
bool ArgumentFits(ArgKind kind, const Argument& a) {
    switch (kind) {
        case ArgKind::None: return true;
        case ArgKind::Int: return std::holds_alternative<int>(a);
        case ArgKind::Float: return std::holds_alternative<float>(a) || std::holds_alternative<int>(a);
        case ArgKind::Bool: return std::holds_alternative<bool>(a);
        case ArgKind::String: return std::holds_alternative<std::string>(a);
    }
    return false;
}

}  // namespace

void PersistentCall::Invoke(const Argument& eventValue) const {
    GameObject* object = target.Get();
    // A target that is gone is normal at run time, so the call ends quietly; an unknown operation
    // or a missing component logs a warning.
    if (!object || object->isDestroyed()) return;
    // A dynamic call passes on the event's own value, such as a new widget state, and ignores the
    // stored argument.
    const Argument& arg = dynamic ? eventValue : argument;
    if (component == "GameObject") {
        if (method == "SetActive") object->SetActive(ArgumentAsBool(arg));
        return;
    }
    const TypeInfo* info = TypeRegistry::Find(component);
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    if (!m) {
        Log::Warning("wired call to unknown operation " + component + "." + method);
        return;
    }
    for (const auto& c : object->components()) {
        // A null cast means the component is of another type. The first match takes the call, and
        // returning straight after it avoids walking a component list that the operation may have
        // changed.
        if (void* instance = info->castComponent(c.get())) {
            m->call(instance, arg);
            return;
        }
    }
    Log::Warning("wired call: " + object->Path() + " has no " + component);
}

void InvokeAll(const PersistentCalls& calls, const Argument& eventValue) {
    // A copy: a call may replace the widget's listeners.
    PersistentCalls snapshot = calls;
    for (const auto& call : snapshot) call.Invoke(eventValue);
}

bool FieldCodec<PersistentCall>::Read(const Json& j, PersistentCall& out, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("method")) {
        return ctx.Error("a wired call needs \"target\", \"component\" and \"method\""), false;
    }
    if (!FieldCodec<Ref<GameObject>>::Read(j["target"], out.target, ctx)) return false;
    // The reference codec accepts null, so a null target has to be refused separately.
    if (!out.target) return ctx.Error("a wired call needs a target object"), false;
    if (j.contains("component") && !j["component"].is_string())
        return ctx.Error("\"component\" must be a type name"), false;
    if (!j["method"].is_string()) return ctx.Error("\"method\" must be an operation name"), false;
    out.component = j.contains("component") ? j["component"].get<std::string>() : std::string("GameObject");
    out.method = j["method"].get<std::string>();
    // Settled by the component and operation below, and needed before "arg" is read because it
    // decides how a whole number is stored.
    ArgKind kind = ArgKind::None;
    if (out.component == "GameObject") {
        if (out.method != "SetActive") return ctx.Error("GameObject offers only SetActive"), false;
        kind = ArgKind::Bool;
    } else {
        const TypeInfo* info = TypeRegistry::Find(out.component);
        if (!info || !info->castComponent) return ctx.Error("unknown component type " + out.component), false;
        const MethodInfo* m = info->FindMethod(out.method);
        if (!m) return ctx.Error(out.component + " has no operation " + out.method), false;
        kind = m->kind;
        bool hasComponent = false;
        // The target's components must be attached before this read, or a valid wiring would be
        // refused.
        for (const auto& c : out.target->components()) hasComponent = hasComponent || info->castComponent(c.get());
        if (!hasComponent) return ctx.Error("object " + out.target->Path() + " has no " + out.component), false;
    }
    // Resets what an earlier read may have left, as "arg" is optional.
    out.dynamic = false;
    out.argument = std::monostate{};
    if (j.contains("arg")) {
        // The text "$value" selects the event's value, so it cannot be passed as a literal string.
        // A whole number is kept as an int unless the operation takes a float: 2 is then stored as
        // 2.0f.
        const Json& a = j["arg"];
        if (a.is_string() && a.get<std::string>() == "$value")
            out.dynamic = true;
        else if (a.is_boolean())
            out.argument = a.get<bool>();
        else if (a.is_number_integer() && kind != ArgKind::Float)
            out.argument = a.get<int>();
        else if (a.is_number())
            out.argument = a.get<float>();
        else if (a.is_string())
            out.argument = a.get<std::string>();
        else
            return ctx.Error("unsupported argument " + a.dump()), false;
    }
    // A dynamic value is unknown until the event fires, so only fixed arguments are checked. With
    // no "arg", the empty argument fits only operations without a parameter; SetActive, for one,
    // is refused.
    if (!out.dynamic && !ArgumentFits(kind, out.argument)) {
        return ctx.Error(out.component + "." + out.method + " needs an argument of another kind"), false;
    }
    return true;
}

// Mirrors Read: an empty argument writes no "arg" key, which reads back as empty, and a dynamic
// call is written as "$value" whatever argument it stores.
Json FieldCodec<PersistentCall>::Write(const PersistentCall& v, const SaveContext& ctx) {
    Json j;
    j["target"] = v.target ? ctx.objectToJson(v.target.Get()) : Json(nullptr);
    j["component"] = v.component;
    j["method"] = v.method;
    if (v.dynamic) {
        j["arg"] = "$value";
    } else if (auto i = std::get_if<int>(&v.argument)) {
        j["arg"] = *i;
    } else if (auto f = std::get_if<float>(&v.argument)) {
        j["arg"] = *f;
    } else if (auto b = std::get_if<bool>(&v.argument)) {
        j["arg"] = *b;
    } else if (auto s = std::get_if<std::string>(&v.argument)) {
        j["arg"] = *s;
    }
    return j;
}

}  // namespace engine
