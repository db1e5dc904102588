/*
 * Draws whole numbers from one Mersenne Twister that all callers share, one at a time behind a
 * lock.
 */
#include "engine/core/Random.h"

#include <mutex>
#include <random>

namespace engine {

namespace {

std::mutex generatorLock;

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive + 1)
        return minInclusive;
    std::lock_guard lock(generatorLock);
    // The distribution includes both ends, hence the minus one: Range(0, 6) draws 0 to 5.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Generator());
}

} // namespace engine
