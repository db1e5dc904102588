/*
 * Creates GL textures, fills them from images or floats and reads them back. Storage is fixed in
 * the constructor, so size and format stay for life and uploads only replace the contents. Images
 * hold their top row first and textures their bottom row first, so image uploads reverse the rows,
 * while float uploads take them as they come. Reading and copying go through a temporary
 * Framebuffer. The methods that touch the texture leave it bound to GL_TEXTURE_2D, so callers
 * cannot count on an earlier binding.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Gl.h"
#include "engine/render/GraphicsDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

GLenum InternalFormat(TextureFormat format) {
    switch (format) {
    case TextureFormat::RGBA16F:
        return GL_RGBA16F;
    case TextureFormat::Alpha8:
        return GL_R8;
    default:
        return GL_RGBA8;
    }
}

// Must agree with InternalFormat: RGBA16F is four half floats of two bytes each.
std::size_t BytesPerTexel(TextureFormat format) {
    switch (format) {
    case TextureFormat::RGBA16F:
        return 8;
    case TextureFormat::Alpha8:
        return 1;
    default:
        return 4;
    }
}

// Clamps first, so -1 gives 0 and 2 gives 255, then rounds to nearest: 0.5 becomes 127.5 and so
// 128.
std::uint8_t FloatToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Expects the target texture to be bound already. Rows are packed without padding, so the
// alignment must be 1: at 4, GL would step 8 bytes for a row 5 wide. It is then set back to the 4
// used elsewhere.
void UploadAlpha(int width, int height, const std::vector<std::uint8_t>& bytes) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RED, GL_UNSIGNED_BYTE, bytes.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// Floats in a full RGBA upload. The cast on the first factor carries the whole product out in
// size_t.
std::size_t ValueCount(int width, int height) {
    return static_cast<std::size_t>(width) * height * 4;
}

} // namespace

// Sizes below 1 are raised to 1, since glTexStorage2D rejects them; texWidth and texHeight may
// therefore differ from what was asked.
Texture::Texture(int width, int height, TextureFormat format)
    : generation(GraphicsDevice::CurrentGeneration()), texWidth(std::max(width, 1)),
      texHeight(std::max(height, 1)), texFormat(format) {
    glGenTextures(1, &glName);
    glBindTexture(GL_TEXTURE_2D, glName);
    // Immutable storage: one level, no mipmaps.
    glTexStorage2D(GL_TEXTURE_2D, 1, InternalFormat(format), texWidth, texHeight);
    if (format == TextureFormat::Alpha8) {
        // The one stored channel is sampled as the alpha of white: a byte of 128 reads as about
        // (1, 1, 1, 0.5). Shaders can thus treat the texture like an RGBA one. The channels are
        // set singly because GL ES has no combined parameter.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    }
    ApplySampling();
}

Texture::~Texture() {
    // After the device is gone the name could belong to a texture of its successor.
    if (GraphicsDevice::IsLive(generation))
        glDeleteTextures(1, &glName);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, TextureFormat format) {
    return std::make_shared<Texture>(width, height, format);
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, TextureFormat format) {
    auto texture = Create(image.width(), image.height(), format);
    texture->Upload(image);
    return texture;
}

std::shared_ptr<Texture> Texture::FromImageRegion(const Image& image, int x, int y, int width, int height) {
    // The rectangle counts from the image's top left and must lie wholly inside. With y 10 and
    // height 4, texture row 0 is read from image row 13 and row 3 from image row 10, straight from
    // the large image without a cropped copy.
    if (x < 0 || y < 0 || width < 1 || height < 1 || x + width > image.width() || y + height > image.height())
        return nullptr;
    auto texture = Create(width, height);
    const auto pixels = image.pixels();
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * 4;
    glBindTexture(GL_TEXTURE_2D, texture->name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Texture rows bottom-up: the rectangle's last image row first.
    for (int row = 0; row < height; ++row)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, width, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data() + static_cast<std::size_t>(y + height - 1 - row) * rowBytes +
                            static_cast<std::size_t>(x) * 4);
    return texture;
}

void Texture::SetWrap(TextureWrap value) {
    texWrap = value;
    ApplySampling();
}

void Texture::SetFilter(TextureFilter value) {
    texFilter = value;
    ApplySampling();
}

// Sampling state lives in the GL texture object, so it is sent again after each change of wrap or
// filter. One filter serves both directions, as there are no mipmaps to choose from.
void Texture::ApplySampling() const {
    glBindTexture(GL_TEXTURE_2D, glName);
    const GLint wrapMode = texWrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint filterMode = texFilter == TextureFilter::Bilinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filterMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filterMode);
}

bool Texture::Upload(const Image& image) {
    // Sizes must match exactly; nothing is scaled, and on a mismatch the old contents stay.
    if (image.width() != texWidth || image.height() != texHeight) {
        Log::Warning("graphics: upload of a " + std::to_string(image.width()) + "x" +
                     std::to_string(image.height()) + " image into a " + std::to_string(texWidth) + "x" +
                     std::to_string(texHeight) + " texture");
        return false;
    }
    const auto pixels = image.pixels();
    const std::size_t rowBytes = static_cast<std::size_t>(texWidth) * 4;
    if (texFormat == TextureFormat::Alpha8) {
        // Keeps byte 3 of each pixel, the alpha, and drops the colour, reversing the rows on the
        // way.
        std::vector<std::uint8_t> alpha(static_cast<std::size_t>(texWidth) * texHeight);
        for (int y = 0; y < texHeight; ++y)
            for (int x = 0; x < texWidth; ++x)
                alpha[static_cast<std::size_t>(y) * texWidth + x] =
                    pixels[(texHeight - 1 - y) * rowBytes + static_cast<std::size_t>(x) * 4 + 3];
        glBindTexture(GL_TEXTURE_2D, glName);
        UploadAlpha(texWidth, texHeight, alpha);
        return true;
    }
    if (texFormat == TextureFormat::RGBA16F) {
        // The rows are reversed here because the float overload does not do it: in a texture 2
        // high, row 0 is filled from image row 1.
        std::vector<float> values(pixels.size());
        for (int y = 0; y < texHeight; ++y) {
            const auto* row = pixels.data() + (texHeight - 1 - y) * rowBytes;
            std::transform(row, row + rowBytes, values.begin() + static_cast<std::ptrdiff_t>(y * rowBytes),
                           [](std::uint8_t b) { return b / 255.0f; });
        }
        return Upload(values);
    }
    // Image rows run top-down, texture rows bottom-up: upload row by row, reversed, with
    // no flipped copy of the whole picture.
    glBindTexture(GL_TEXTURE_2D, glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (int y = 0; y < texHeight; ++y)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, texWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data() + (texHeight - 1 - y) * rowBytes);
    return true;
}

// Takes four floats per texel whatever the format, bottom row first. RGBA16F keeps values outside
// 0..1, while the 8-bit formats clamp them.
bool Texture::Upload(std::span<const float> rgba) {
    if (rgba.size() != ValueCount(texWidth, texHeight)) {
        Log::Warning("graphics: texture upload of the wrong size");
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (texFormat == TextureFormat::RGBA16F) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texWidth, texHeight, GL_RGBA, GL_FLOAT, rgba.data());
        return true;
    }
    if (texFormat == TextureFormat::Alpha8) {
        // One byte for every four floats, taken from the fourth.
        std::vector<std::uint8_t> alpha(rgba.size() / 4);
        for (std::size_t i = 0; i < alpha.size(); ++i)
            alpha[i] = FloatToByte(rgba[i * 4 + 3]);
        UploadAlpha(texWidth, texHeight, alpha);
        return true;
    }
    std::vector<std::uint8_t> bytes(rgba.size());
    std::transform(rgba.begin(), rgba.end(), bytes.begin(), FloatToByte);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texWidth, texHeight, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return true;
}

// Copies within GL, with no trip through main memory. Here x and y count from the bottom left, as
// GL does, unlike in FromImageRegion. Other formats and rectangles that are empty or reach outside
// give null.
std::shared_ptr<Texture> Texture::Region(int x, int y, int width, int height) const {
    if (texFormat != TextureFormat::RGBA8 || x < 0 || y < 0 || width < 1 || height < 1 ||
        x + width > texWidth || y + height > texHeight)
        return nullptr;
    auto region = Create(width, height, texFormat);
    region->SetWrap(texWrap);
    region->SetFilter(texFilter);
    // glCopyTexSubImage2D reads from the bound framebuffer, so source must live until the copy is
    // issued. Framebuffer 0 is bound afterwards, not the one bound before the call.
    const Framebuffer source(*this);
    glBindFramebuffer(GL_FRAMEBUFFER, source.name());
    glBindTexture(GL_TEXTURE_2D, region->name());
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return region;
}

// Bytes of the single level: 1024x1024 takes 4 MiB as RGBA8 and 8 MiB as RGBA16F.
std::size_t Texture::byteSize() const {
    return static_cast<std::size_t>(texWidth) * static_cast<std::size_t>(texHeight) *
           BytesPerTexel(texFormat);
}

Image Texture::ReadBack() const {
    return Framebuffer(*this).ReadPixels();
}

std::vector<float> Texture::ReadFloats() const {
    return Framebuffer(*this).ReadFloats();
}

} // namespace engine
