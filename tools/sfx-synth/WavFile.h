#pragma once
// Writes a signal as a 16-bit PCM mono WAV file at the tool's sample rate.

#include <filesystem>

#include "Signal.h"

namespace sfx {

class WavFile {
public:
    // Samples are clamped to [-1, 1] and rounded to 16 bits. False when the file cannot
    // be written.
    static bool Write(const std::filesystem::path& path, const Signal& signal);
};

} // namespace sfx
