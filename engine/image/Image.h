#pragma once
// CPU-side picture: RGBA, 8 bits per channel, rows stored top row first (as in image
// files and on screen). GPU textures keep the bottom row first; Texture and
// RenderTarget flip when converting to and from an Image.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

class Image {
public:
    // Decoders check the size a header claims against these before allocating anything
    // and refuse larger pictures: a corrupt or hostile header must not exhaust memory.
    // 16 million pixels (64 MB decoded) is far more than the cut can use on a phone.
    static constexpr int kMaxSide = 16384;
    static constexpr long long kMaxPixels = 4096LL * 4096LL;
    static bool IsAcceptableSize(int width, int height);

    Image() = default;
    Image(int width, int height, Color32 fill = {});

    int width() const { return imageWidth; }
    int height() const { return imageHeight; }
    bool empty() const { return imageWidth == 0 || imageHeight == 0; }
    // RGBA bytes, width * height * 4, top row first.
    std::span<std::uint8_t> pixels() { return data; }
    std::span<const std::uint8_t> pixels() const { return data; }

    // (x, y) with y counted down from the top row.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    void FlipRows();
    // The picture at half its width and height (odd sides rounded up), each pixel the
    // rounded mean of the 2 x 2 block it stands for (of the pixels there are, at an odd
    // edge).
    Image Halved() const;

    // Decodes PNG or JPEG, told apart by their signatures; nullopt (logged) otherwise,
    // and for a picture whose data is cut short or damaged anywhere: a partly grey
    // picture is no picture.
    static std::optional<Image> Decode(std::span<const std::uint8_t> bytes);
    static std::optional<Image> Load(const std::filesystem::path& path);

private:
    std::size_t Offset(int x, int y) const { return (static_cast<std::size_t>(y) * imageWidth + x) * 4; }

    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<std::uint8_t> data;
};

} // namespace engine
