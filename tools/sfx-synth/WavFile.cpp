/*
 * Writes the 44-byte header and then the samples byte by byte, low byte first whatever the host's
 * byte order, with the sizes computed up front.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace sfx {
namespace {

void PutU32(std::ofstream& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.put(static_cast<char>((value >> shift) & 0xFF));
}

void PutU16(std::ofstream& out, std::uint16_t value) {
    out.put(static_cast<char>(value & 0xFF));
    out.put(static_cast<char>((value >> 8) & 0xFF));
}

// Copies exactly four bytes, hence the trailing space in "fmt ".
void PutTag(std::ofstream& out, std::string_view tag) {
    out.write(tag.data(), 4);
}

} // namespace

bool WavFile::Write(const std::filesystem::path& path, const Signal& signal) {
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t bitsPerSample = 16;
    constexpr std::uint16_t blockAlign = channels * bitsPerSample / 8;
    const auto dataBytes = static_cast<std::uint32_t>(signal.size() * blockAlign);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    PutTag(out, "RIFF");
    // Bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the data chunk's header,
    // then the samples.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, channels);
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, bitsPerSample);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (const float sample : signal) {
        // Clamping first keeps the result within -32767 to 32767, so a sample of 1.5 becomes 32767
        // instead of wrapping.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        PutU16(out, static_cast<std::uint16_t>(value));
    }
    return static_cast<bool>(out);
}

} // namespace sfx
