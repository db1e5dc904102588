#pragma once
// The percentage draws of the ads loaders: a uniform integer in [0, 100) from the
// program's generator, or from a source a test installs to fix the draws.

#include <functional>

class AdsRandom {
public:
    static int Draw();
    // Replaces the generator (empty: back to the program's generator).
    static void Use(std::function<int()> source);

private:
    static inline std::function<int()> fixed;
};
