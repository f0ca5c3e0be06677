#pragma once

#include <cstdint>
#include <utility>

#include "engine/ui/NamedEnum.h"

/// Whether a panel button opens its panel or closes the top one.
enum class PanelShowOrHide : int32_t {
    Show = 0,
    Hide = 1,
};

struct PanelShowOrHideNames {
    static constexpr std::pair<const char*, PanelShowOrHide> values[] = {
        {"Show", PanelShowOrHide::Show},
        {"Hide", PanelShowOrHide::Hide},
    };
};

/// Content writes the button's kind by name ("Hide") or by value.
template <>
struct engine::FieldCodec<PanelShowOrHide> : engine::NamedEnumCodec<PanelShowOrHide, PanelShowOrHideNames> {};
