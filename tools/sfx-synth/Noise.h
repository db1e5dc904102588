#pragma once
// White noise from a fixed-seed xorshift generator: the same seed gives the same samples
// on every machine, so regenerated sounds are byte-identical.

#include <cstdint>

namespace sfx {

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}

    // Uniform in [-1, 1).
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state;
};

} // namespace sfx
