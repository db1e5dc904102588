/*
 * Edits the signal in place; Master fades before it normalises, since a later fade could lower the
 * peak.
 */
#include "Mastering.h"

#include <algorithm>
#include <cmath>

namespace sfx {

void ApplyFades(Signal& signal, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t fadeIn = std::min(SamplesFor(fadeInSeconds), signal.size());
    const std::size_t fadeOut = std::min(SamplesFor(fadeOutSeconds), signal.size());
    for (std::size_t i = 0; i < fadeIn; ++i)
        signal[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    // Runs backwards from the end, so the last sample becomes 0.
    for (std::size_t i = 0; i < fadeOut; ++i)
        signal[signal.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
}

void NormalisePeak(Signal& signal, double peakDbfs) {
    float peak = 0.0f;
    for (const float sample : signal)
        peak = std::max(peak, std::abs(sample));
    if (peak <= 0.0f)
        return;
    // At -3 dBFS the target is about 0.708, so a peak of 0.5 gets a gain of about 1.416.
    const auto gain = static_cast<float>(std::pow(10.0, peakDbfs / 20.0) / peak);
    for (float& sample : signal)
        sample *= gain;
}

} // namespace sfx
