#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Argument.h"
#include "engine/data/FieldCodec.h"

namespace engine {

/// A call wired in a scene file: an operation of a component on a target object, with a fixed
/// argument or the event's own value ("arg": "$value").
struct PersistentCall {
    Ref<GameObject> target;
    std::string component;  // a registered type name, or "GameObject" for SetActive
    std::string method;
    Argument argument;
    bool dynamic = false;

    /// Runs the call; `eventValue` is used when the call takes the event's value.
    void Invoke(const Argument& eventValue = {}) const;
};

/// The scene-wired listeners of a widget event.
using PersistentCalls = std::vector<PersistentCall>;

void InvokeAll(const PersistentCalls& calls, const Argument& eventValue = {});

template <>
struct FieldCodec<PersistentCall> {
    static bool Read(const Json& j, PersistentCall& out, LoadContext& ctx);
    static Json Write(const PersistentCall& v, const SaveContext& ctx);
};

}  // namespace engine
