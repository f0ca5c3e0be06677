#pragma once

#include <string>
#include <utility>

#include "engine/data/FieldCodec.h"

namespace engine {

/// A field codec for an enumeration that content may write by name ("MiddleCenter") or by
/// value (4). Specialise FieldCodec<E> by deriving from NamedEnumCodec<E, Names>, where Names
/// has `static constexpr std::pair<const char*, E> values[]`.
template <class E, class Names>
struct NamedEnumCodec {
    static bool Read(const Json& j, E& out, LoadContext& ctx) {
        if (j.is_string()) {
            const std::string name = j.get<std::string>();
            for (const auto& [n, v] : Names::values) {
                if (name == n) return out = v, true;
            }
        } else if (j.is_number_integer()) {
            const int value = j.get<int>();
            for (const auto& [n, v] : Names::values) {
                if (static_cast<int>(v) == value) return out = v, true;
            }
        }
        std::string known;
        for (const auto& [n, v] : Names::values) known += (known.empty() ? "" : ", ") + std::string(n);
        ctx.Error("expected one of " + known);
        return false;
    }
    static Json Write(const E& v, const SaveContext&) {
        for (const auto& [n, value] : Names::values) {
            if (value == v) return n;
        }
        return static_cast<int>(v);
    }
};

}  // namespace engine
