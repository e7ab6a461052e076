// Seeded random numbers: int ranges are half-open [min, max), float ranges closed [min, max].
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    /// min <= r < max; returns min when max <= min.
    static int Range(int min, int max);
    /// min <= r <= max.
    static float Range(float min, float max);
    /// 0 <= r <= 1.
    static float Value();
};

}  // namespace engine
