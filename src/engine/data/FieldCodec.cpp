/*
 * Holds the shared number-list reader and the colour reader, which takes either hex text or such a
 * list.
 */
#include "engine/data/FieldCodec.h"

#include <cstdlib>

namespace engine {

// Elements are stored as they are checked, so a failure midway leaves the earlier ones written;
// those past the list's end are untouched.
bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        ctx.Error("expected a list of " + std::to_string(minCount) +
                  (maxCount != minCount ? " to " + std::to_string(maxCount) : std::string()) + " numbers");
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return ctx.Error("expected numbers"), false;
        out[i] = j[i].get<float>();
    }
    return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                   s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!hex) return ctx.Error("expected a colour as #RRGGBB or #RRGGBBAA"), false;
        // For "#FF8000", offsets 1, 3 and 5 give 255, 128 and 0, hence 1.0, about 0.502 and 0.
        auto channel = [&](size_t at) { return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.0f; };
        out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return true;
    }
    // Set beforehand because a list of three leaves alpha untouched.
    out.a = 1;
    return ReadFloats(j, &out.r, 3, 4, ctx);
}

}  // namespace engine
