#pragma once
// PNG files for screenshots and packaged textures.

#include "engine/image/Image.h"

#include <cstdint>
#include <filesystem>
#include <functional>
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

    // Fills `rows` RGBA8 rows from row `top` (rows count from the top) into `pixels`;
    // false stops the file.
    using RowSource = std::function<bool(int top, int rows, std::span<std::uint8_t> pixels)>;
    // Writes a width x height RGBA8 PNG file a band of rows at a time, so the whole
    // image is never held in memory (a screen read back from the device). The file
    // appears whole or not at all; false (logged) on failure.
    static bool Save(int width, int height, const RowSource& source, const std::filesystem::path& path);
};

} // namespace engine
