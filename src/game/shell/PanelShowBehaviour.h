#pragma once

#include <cstdint>

/// What happens to the panel below when a new one opens on top.
enum class PanelShowBehaviour : int32_t {
    HIDE_PREVIOUS = 0,
    KEEP_PREVIOUS = 1,
};
