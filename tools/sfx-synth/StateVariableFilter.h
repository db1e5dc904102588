#pragma once
// A two-pole state-variable filter (Chamberlin form, oversampled twice so it stays
// stable up to high cutoffs). Cutoff may move every sample for sweeps.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Signal.h"

namespace sfx {

class StateVariableFilter {
public:
    enum class Mode { LowPass, BandPass, HighPass };

    StateVariableFilter(Mode filterMode, double resonanceQ) : mode(filterMode), damping(1.0 / resonanceQ) {}

    float Next(float input, double cutoff) {
        const double f =
            2.0 * std::sin(std::numbers::pi * std::min(cutoff, kSampleRate * 0.2) / (2.0 * kSampleRate));
        double high = 0.0;
        for (int pass = 0; pass < 2; ++pass) {
            low += f * band;
            high = input - low - damping * band;
            band += f * high;
        }
        switch (mode) {
        case Mode::LowPass:
            return static_cast<float>(low);
        case Mode::BandPass:
            return static_cast<float>(band);
        case Mode::HighPass:
            return static_cast<float>(high);
        }
        return 0.0f;
    }

private:
    Mode mode;
    double damping;
    double low = 0.0;
    double band = 0.0;
};

} // namespace sfx
