#pragma once

#include <cstdint>
#include <utility>

#include "engine/ui/NamedEnum.h"

/// What happens to the panel below when a new one opens on top.
enum class PanelShowBehaviour : int32_t {
    HIDE_PREVIOUS = 0,
    KEEP_PREVIOUS = 1,
};

struct PanelShowBehaviourNames {
    static constexpr std::pair<const char*, PanelShowBehaviour> values[] = {
        {"HIDE_PREVIOUS", PanelShowBehaviour::HIDE_PREVIOUS},
        {"KEEP_PREVIOUS", PanelShowBehaviour::KEEP_PREVIOUS},
    };
};

/// Content writes the behaviour by name ("KEEP_PREVIOUS") or by value.
template <>
struct engine::FieldCodec<PanelShowBehaviour> : engine::NamedEnumCodec<PanelShowBehaviour, PanelShowBehaviourNames> {};
