#pragma once
// PNG files for screenshots and packaged textures.

#include "engine/image/Image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Png {
public:
    static bool IsPng(std::span<const std::uint8_t> bytes);
    // Any PNG colour type, converted to RGBA8; nullopt (logged) when the data is not a
    // readable PNG.
    static std::optional<Image> Decode(std::span<const std::uint8_t> bytes);
    // Empty when encoding fails.
    static std::vector<std::uint8_t> Encode(const Image& image);
    static bool Save(const Image& image, const std::filesystem::path& path);
};

} // namespace engine
