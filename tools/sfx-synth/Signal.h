#pragma once
// A mono signal at the tool's one sample rate, with the small helpers every sound uses.

#include <cstddef>
#include <vector>

namespace sfx {

inline constexpr int kSampleRate = 44100;

using Signal = std::vector<float>;

inline std::size_t SamplesFor(double seconds) {
    return static_cast<std::size_t>(seconds * kSampleRate);
}
inline double TimeOf(std::size_t sample) {
    return static_cast<double>(sample) / kSampleRate;
}

// Adds `source` into `target` starting at `atSeconds`, growing `target` as needed.
inline void MixInto(Signal& target, const Signal& source, double atSeconds, float gain = 1.0f) {
    const std::size_t start = SamplesFor(atSeconds);
    if (target.size() < start + source.size())
        target.resize(start + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i)
        target[start + i] += gain * source[i];
}

} // namespace sfx
