/*
 * Keeps a picture as rows of four-byte RGBA pixels in one flat array and turns picture files into
 * that form. Load reads the bytes and passes them to Decode, which chooses the PNG or JPEG decoder
 * by content, not by file name. An unreadable file or unknown format is logged and gives no image.
 */
#include "engine/image/Image.h"

#include "engine/core/File.h"
#include "engine/core/Log.h"
#include "engine/image/Jpeg.h"
#include "engine/image/Png.h"

#include <algorithm>

namespace engine {

// Negative sides become 0, which gives an empty image. The array's size is computed from the two
// members, so they must be declared before it.
Image::Image(int width, int height, Color32 fill)
    : imageWidth(std::max(width, 0)), imageHeight(std::max(height, 0)),
      data(static_cast<std::size_t>(imageWidth) * imageHeight * 4) {
    for (std::size_t i = 0; i < data.size(); i += 4) {
        data[i] = fill.r;
        data[i + 1] = fill.g;
        data[i + 2] = fill.b;
        data[i + 3] = fill.a;
    }
}

bool Image::IsAcceptableSize(int width, int height) {
    // The product is taken in long long, as two large sides could overflow an int.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           static_cast<long long>(width) * height <= kMaxPixels;
}

Color32 Image::GetPixel(int x, int y) const {
    const std::size_t i = Offset(x, y);
    return {data[i], data[i + 1], data[i + 2], data[i + 3]};
}

void Image::SetPixel(int x, int y, Color32 color) {
    const std::size_t i = Offset(x, y);
    data[i] = color.r;
    data[i + 1] = color.g;
    data[i + 2] = color.b;
    data[i + 3] = color.a;
}

void Image::FlipRows() {
    const std::size_t rowBytes = static_cast<std::size_t>(imageWidth) * 4;
    // Swaps pairs of rows from the outside in: of 5 rows, 0 and 4, then 1 and 3, while the middle
    // one stays.
    for (int top = 0, bottom = imageHeight - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(data.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                         data.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                         data.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
}

Image Image::Halved() const {
    // Rounding up gives an odd last column or row a pixel of its own: 5 x 3 becomes 3 x 2.
    Image half((imageWidth + 1) / 2, (imageHeight + 1) / 2);
    for (int y = 0; y < half.imageHeight; ++y) {
        const int top = 2 * y, bottom = std::min(2 * y + 1, imageHeight - 1);
        for (int x = 0; x < half.imageWidth; ++x) {
            const int left = 2 * x, right = std::min(2 * x + 1, imageWidth - 1);
            const std::size_t corners[4] = {Offset(left, top), Offset(right, top), Offset(left, bottom),
                                            Offset(right, bottom)};
            // A block cut by an odd edge repeats its pixels, so it still weighs four.
            std::uint8_t* out = half.data.data() + half.Offset(x, y);
            for (int c = 0; c < 4; ++c) {
                // Starting at 2 rounds to the nearest value instead of down: 10, 10, 11 and 11
                // reach 44 and give 11, where 42 / 4 would give 10.
                int sum = 2;
                for (const std::size_t at : corners)
                    sum += data[at + c];
                out[c] = static_cast<std::uint8_t>(sum / 4);
            }
        }
    }
    return half;
}

std::optional<Image> Image::Decode(std::span<const std::uint8_t> bytes) {
    if (Png::IsPng(bytes))
        return Png::Decode(bytes);
    if (Jpeg::IsJpeg(bytes))
        return Jpeg::Decode(bytes);
    Log::Warning("image: unknown picture format");
    return std::nullopt;
}

std::optional<Image> Image::Load(const std::filesystem::path& path) {
    const auto bytes = File::ReadBytes(path);
    if (!bytes) {
        Log::Warning("image: cannot read " + path.string());
        return std::nullopt;
    }
    return Decode(*bytes);
}

} // namespace engine
