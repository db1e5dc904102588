#include "engine/image/Png.h"

#include "engine/core/File.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstring>
#include <png.h>

namespace engine {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

png_image RgbaDescription(int width, int height) {
    png_image description;
    std::memset(&description, 0, sizeof description);
    description.version = PNG_IMAGE_VERSION;
    description.width = static_cast<png_uint_32>(width);
    description.height = static_cast<png_uint_32>(height);
    description.format = PNG_FORMAT_RGBA;
    return description;
}

} // namespace

bool Png::IsPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof kSignature &&
           std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}

std::optional<Image> Png::Decode(std::span<const std::uint8_t> bytes) {
    png_image description;
    std::memset(&description, 0, sizeof description);
    description.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&description, bytes.data(), bytes.size())) {
        Log::Warning(std::string("png: ") + description.message);
        png_image_free(&description);
        return std::nullopt;
    }
    if (!Image::IsAcceptableSize(
            static_cast<int>(std::min<png_uint_32>(description.width, Image::kMaxSide + 1)),
            static_cast<int>(std::min<png_uint_32>(description.height, Image::kMaxSide + 1)))) {
        Log::Warning("png: unusable picture size");
        png_image_free(&description);
        return std::nullopt;
    }
    description.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(description.width), static_cast<int>(description.height));
    if (!png_image_finish_read(&description, nullptr, image.pixels().data(), 0, nullptr)) {
        Log::Warning(std::string("png: ") + description.message);
        png_image_free(&description);
        return std::nullopt;
    }
    return image;
}

std::vector<std::uint8_t> Png::Encode(const Image& image) {
    if (image.empty())
        return {};
    png_image description = RgbaDescription(image.width(), image.height());
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&description, nullptr, &size, 0, image.pixels().data(), 0, nullptr)) {
        Log::Warning(std::string("png: ") + description.message);
        return {};
    }
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&description, bytes.data(), &size, 0, image.pixels().data(), 0, nullptr)) {
        Log::Warning(std::string("png: ") + description.message);
        return {};
    }
    bytes.resize(size);
    return bytes;
}

bool Png::Save(const Image& image, const std::filesystem::path& path) {
    const auto bytes = Encode(image);
    if (bytes.empty() || !File::WriteBytes(path, bytes)) {
        Log::Warning("png: cannot write " + path.string());
        return false;
    }
    return true;
}

} // namespace engine
