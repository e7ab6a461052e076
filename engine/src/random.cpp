/*
 * Draws every number from one shared generator seeded with 1, so a run repeats unless Seed changes
 * it.
 */
#include "engine/random.h"

#include <random>

namespace engine {

namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 gen(1);
    return gen;
}
}  // namespace

void Random::Seed(uint64_t seed) { Gen().seed(seed); }

// The upper bound is excluded, so Range(0, 3) gives 0, 1 or 2; an empty range returns min without
// drawing.
int Random::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Gen());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // Closed range: draw on [0, 1] inclusive.
    double u = static_cast<double>(Gen()() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(min + (max - min) * u);
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
