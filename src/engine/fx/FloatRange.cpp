/*
 * Reads a FloatRange from JSON: the number 3 gives min = max = 3, and a two-element array gives
 * its bounds in written order, unsorted.
 */
#include "engine/fx/FloatRange.h"

namespace engine {

bool FieldCodec<FloatRange>::Read(const Json& j, FloatRange& out, LoadContext& ctx) {
    if (j.is_number()) {
        out = FloatRange(j.get<float>());
        return true;
    }
    float v[2];
    if (!j.is_array() || j.size() != 2) return ctx.Error("expected a number or [min, max]"), false;
    if (!ReadFloats(j, v, 2, 2, ctx)) return false;
    out = FloatRange(v[0], v[1]);
    return true;
}

}  // namespace engine
