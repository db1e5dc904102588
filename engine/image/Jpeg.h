#pragma once
// JPEG pictures: decoding downloads and cache files, encoding the cache files.

#include "engine/image/Image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace engine {

class Jpeg {
public:
    static constexpr int kDefaultQuality = 75;

    static bool IsJpeg(std::span<const std::uint8_t> bytes);
    // RGBA8 with opaque alpha; nullopt (logged) when the data is not a readable JPEG.
    static std::optional<Image> Decode(std::span<const std::uint8_t> bytes);
    // The picture's size from its header; nullopt when the header cannot be read.
    static std::optional<std::pair<int, int>> Size(std::span<const std::uint8_t> bytes);
    // Decodes at the smallest of the decoder's own scalings (7/8, 3/4 .. 1/8) that is
    // still at least minWidth x minHeight, for a picture that will be shrunk to that
    // anyway: less to decode and to hold. Full size (Decode) when none is small enough.
    static std::optional<Image> DecodeAtLeast(std::span<const std::uint8_t> bytes, int minWidth,
                                              int minHeight);
    // Baseline JPEG with 4:2:0 chroma subsampling; alpha is dropped. Empty when encoding
    // fails.
    static std::vector<std::uint8_t> Encode(const Image& image, int quality = kDefaultQuality);
    static bool Save(const Image& image, const std::filesystem::path& path, int quality = kDefaultQuality);
};

} // namespace engine
