#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/ui/NamedEnum.h"

/// What a wheel section pays. Reached as WheelManager::ITEM_TYPES as well.
enum class ITEM_TYPES : int32_t {
    None = 0,
    Ticket = 1,
    trophies = 2,
    Gems = 3,
};

struct ITEM_TYPESNames {
    static constexpr std::pair<const char*, ITEM_TYPES> values[] = {
        {"None", ITEM_TYPES::None},
        {"Ticket", ITEM_TYPES::Ticket},
        {"trophies", ITEM_TYPES::trophies},
        {"Gems", ITEM_TYPES::Gems},
    };
};

/// The value's name as written in content and in the wheel's log lines ("Gems"); the number
/// itself for a value without a name.
std::string ItemTypeName(ITEM_TYPES type);

/// Content writes a prize kind by name ("Gems") or by value.
template <>
struct engine::FieldCodec<ITEM_TYPES> : engine::NamedEnumCodec<ITEM_TYPES, ITEM_TYPESNames> {};
