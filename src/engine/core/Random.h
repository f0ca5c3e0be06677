#pragma once

#include <cstdint>

namespace engine {

/// The game's one uniform random source. Deterministic for a seed on every platform.
class Random {
public:
    static void Seed(uint64_t seed);
    /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    static float Value();

private:
    static uint64_t Next();
};

}  // namespace engine
