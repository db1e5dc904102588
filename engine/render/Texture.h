#pragma once
// A GPU texture, RGBA8, RGBA16F or Alpha8, without mipmaps. Texel rows are kept bottom
// row first, so texture coordinate v = 0 is the bottom edge of the picture; conversions
// from and to an Image (top row first) flip the rows.
//
// Alpha8 is a mask: one byte a texel, sampled as white with that alpha (1, 1, 1, a), and
// written by a shader's red output when it is a render target. Uploads take an image's
// alpha; read-backs give white with the mask as alpha.

#include "engine/image/Image.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

enum class TextureFormat { RGBA8, RGBA16F, Alpha8 };
enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Bilinear, Point };

class Texture {
public:
    // Uninitialised texels (transparent black on most drivers).
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    static std::shared_ptr<Texture> Create(int width, int height,
                                           TextureFormat format = TextureFormat::RGBA8);
    static std::shared_ptr<Texture> FromImage(const Image& image,
                                              TextureFormat format = TextureFormat::RGBA8);
    // An RGBA8 texture of the image's rectangle at (x, y) from its top-left corner,
    // uploaded straight from the image (no copy of the rectangle); null when the
    // rectangle is not inside the image.
    static std::shared_ptr<Texture> FromImageRegion(const Image& image, int x, int y, int width, int height);

    int width() const { return texWidth; }
    int height() const { return texHeight; }
    TextureFormat format() const { return texFormat; }
    TextureWrap wrap() const { return texWrap; }
    TextureFilter filter() const { return texFilter; }
    void SetWrap(TextureWrap value);
    void SetFilter(TextureFilter value);

    // Replaces every texel; the image must have the texture's size (false otherwise).
    bool Upload(const Image& image);
    // Replaces every texel from RGBA floats, bottom row first (width * height * 4 values;
    // an Alpha8 texture keeps the alpha).
    bool Upload(std::span<const float> rgba);

    // A new texture of the same format holding the texels of the rectangle at (x, y)
    // (from the bottom-left) of width x height, copied on the graphics side; null when
    // the rectangle is not inside this texture or the format is not RGBA8.
    std::shared_ptr<Texture> Region(int x, int y, int width, int height) const;

    // Reads the texels back (through a temporary framebuffer). RGBA16F values are
    // clamped to 0..1 in the Image; ReadFloats keeps them, bottom row first.
    Image ReadBack() const;
    std::vector<float> ReadFloats() const;

    // Engine use.
    unsigned name() const { return glName; }
    // Bytes of texel storage.
    std::size_t byteSize() const;

private:
    void ApplySampling() const;

    unsigned glName = 0;
    unsigned generation = 0;
    int texWidth = 0;
    int texHeight = 0;
    TextureFormat texFormat = TextureFormat::RGBA8;
    TextureWrap texWrap = TextureWrap::Repeat;
    TextureFilter texFilter = TextureFilter::Bilinear;
};

} // namespace engine
