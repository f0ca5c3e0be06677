/*
 * Reads a template name from a field, with null as the empty reference, and reports a name without
 * a template file while loading.
 */
#include "engine/data/TemplateRef.h"

#include "engine/data/SceneLoader.h"

namespace engine {

bool FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& out, LoadContext& ctx) {
    if (j.is_null()) return out = {}, true;
    if (!j.is_string()) return ctx.Error("expected a template name"), false;
    std::string name = j.get<std::string>();
    // The first three tests match those in SceneLoader::Instantiate.
    if (name.empty() || name.find("..") != std::string::npos || name[0] == '/' || !SceneLoader::TemplateExists(name)) {
        return ctx.Error("no template named " + j.dump()), false;
    }
    out.name = std::move(name);
    return true;
}

}  // namespace engine
