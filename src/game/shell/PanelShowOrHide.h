#pragma once

#include <cstdint>

/// Whether a panel button opens its panel or closes the top one.
enum class PanelShowOrHide : int32_t {
    Show = 0,
    Hide = 1,
};
