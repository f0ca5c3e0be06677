#pragma once

#include "engine/render/DrawList.h"
#include "engine/ui/NamedEnum.h"

namespace engine {

struct TextAlignNames {
    static constexpr std::pair<const char*, TextAlign> values[] = {
        {"UpperLeft", TextAlign::UpperLeft},       {"UpperCenter", TextAlign::UpperCenter},
        {"UpperRight", TextAlign::UpperRight},     {"MiddleLeft", TextAlign::MiddleLeft},
        {"MiddleCenter", TextAlign::MiddleCenter}, {"MiddleRight", TextAlign::MiddleRight},
        {"LowerLeft", TextAlign::LowerLeft},       {"LowerCenter", TextAlign::LowerCenter},
        {"LowerRight", TextAlign::LowerRight}};
};

/// Alignments by name ("MiddleCenter") or by value (0 = UpperLeft ... 8 = LowerRight).
template <>
struct FieldCodec<TextAlign> : NamedEnumCodec<TextAlign, TextAlignNames> {};

/// Where an alignment sits along x and y, 0..1 from the left and from the top.
inline Vector2 AlignmentFractions(TextAlign align) {
    int i = static_cast<int>(align);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

}  // namespace engine
