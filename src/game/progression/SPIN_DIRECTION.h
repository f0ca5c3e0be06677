#pragma once

#include <cstdint>
#include <utility>

#include "engine/ui/NamedEnum.h"

/// Which way the wheel travels. Reached as WheelManager::SPIN_DIRECTION as well.
enum class SPIN_DIRECTION : int32_t {
    Clockwise = 0,
    CounterClockwise = 1,
};

struct SPIN_DIRECTIONNames {
    static constexpr std::pair<const char*, SPIN_DIRECTION> values[] = {
        {"Clockwise", SPIN_DIRECTION::Clockwise},
        {"CounterClockwise", SPIN_DIRECTION::CounterClockwise},
    };
};

/// Content writes the direction by name ("CounterClockwise") or by value.
template <>
struct engine::FieldCodec<SPIN_DIRECTION> : engine::NamedEnumCodec<SPIN_DIRECTION, SPIN_DIRECTIONNames> {};
