/*
 * Draws integers and floats from one function-local generator, so both kinds of call advance the
 * same sequence.
 */
#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::generator() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void Random::seed(std::uint32_t value) { generator().seed(value); }

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: range(0, 3) yields 0, 1 or 2.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator());
}

float Random::value() {
    // A float holds every integer up to 2^24 exactly, so the conversion and the division lose
    // nothing.
    constexpr std::uint32_t steps = 1u << 24;
    return static_cast<float>(std::uniform_int_distribution<std::uint32_t>(0, steps)(generator())) /
           static_cast<float>(steps);
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

} // namespace engine
