#pragma once
// The one shared engine random source. Seeded from the command line (--seed) or by tests,
// so a run with the same seed draws the same values.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void seed(std::uint32_t value);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1], both ends included.
    static float value();

private:
    static std::mt19937& generator();
};

} // namespace engine
