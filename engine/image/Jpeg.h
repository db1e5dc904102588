#pragma once
// JPEG pictures: decoding downloads and cache files, encoding the cache files.

#include "engine/image/Image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Jpeg {
public:
    static constexpr int kDefaultQuality = 75;

    static bool IsJpeg(std::span<const std::uint8_t> bytes);
    // RGBA8 with opaque alpha; nullopt (logged) when the data is not a readable JPEG.
    static std::optional<Image> Decode(std::span<const std::uint8_t> bytes);
    // Baseline JPEG with 4:2:0 chroma subsampling; alpha is dropped. Empty when encoding
    // fails.
    static std::vector<std::uint8_t> Encode(const Image& image, int quality = kDefaultQuality);
    static bool Save(const Image& image, const std::filesystem::path& path, int quality = kDefaultQuality);
};

} // namespace engine
