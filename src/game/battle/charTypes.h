#pragma once

#include <cstdint>
#include <utility>

#include "engine/ui/NamedEnum.h"

/// Which of the two characters of the gameplay scene a scorer sits on.
enum class charTypes : int32_t {
    player = 0,
    enemy = 1,
};

struct charTypesNames {
    static constexpr std::pair<const char*, charTypes> values[] = {
        {"player", charTypes::player},
        {"enemy", charTypes::enemy},
    };
};

/// Content writes the character kind by name ("enemy") or by value.
template <>
struct engine::FieldCodec<charTypes> : engine::NamedEnumCodec<charTypes, charTypesNames> {};
