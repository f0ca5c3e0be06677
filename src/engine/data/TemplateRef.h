#pragma once

#include <string>

#include "engine/data/FieldCodec.h"

namespace engine {

/// A template (content/templates/<name>.json) named in a field, to be instantiated by code.
struct TemplateRef {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
};

/// A template field holds the template's name; a name without a file is a loader error.
template <>
struct FieldCodec<TemplateRef> {
    static bool Read(const Json& j, TemplateRef& out, LoadContext& ctx);
    static Json Write(const TemplateRef& v, const SaveContext&) {
        return v.name.empty() ? Json(nullptr) : Json(v.name);
    }
};

}  // namespace engine
