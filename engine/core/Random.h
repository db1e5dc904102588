#pragma once
// The program's one uniform random generator. It is seeded once, from the system's
// entropy source, when first used and never again, so every draw continues the same
// sequence: nothing the program does repeats an earlier pattern.

namespace engine {

class Random {
public:
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is
    // empty.
    static int Range(int minInclusive, int maxExclusive);
};

} // namespace engine
