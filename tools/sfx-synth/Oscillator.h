#pragma once
// A phase-accumulating sine oscillator: the frequency may change every sample (glides,
// vibrato) without clicks, because only the phase increment changes.

#include <cmath>
#include <numbers>

#include "Signal.h"

namespace sfx {

class Oscillator {
public:
    float Next(double frequency) {
        const double value = std::sin(phase);
        phase += 2.0 * std::numbers::pi * frequency / kSampleRate;
        if (phase > 2.0 * std::numbers::pi)
            phase -= 2.0 * std::numbers::pi;
        return static_cast<float>(value);
    }

private:
    double phase = 0.0;
};

} // namespace sfx
