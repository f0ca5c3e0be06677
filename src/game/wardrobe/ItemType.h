#pragma once

#include <cstdint>

/// The wardrobe kinds; names only, nothing branches on them.
enum class ItemType : int32_t {
    Shirt = 0,
    hair = 1,
    shoes = 2,
    bag = 3,
    neckless = 4,
    earRings = 5,
    cap = 6,
    crown = 7
};
