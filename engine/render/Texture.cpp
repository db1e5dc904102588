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
    return format == TextureFormat::RGBA16F ? GL_RGBA16F : GL_RGBA8;
}

std::size_t ValueCount(int width, int height) {
    return static_cast<std::size_t>(width) * height * 4;
}

} // namespace

Texture::Texture(int width, int height, TextureFormat format)
    : generation(GraphicsDevice::CurrentGeneration()), texWidth(std::max(width, 1)),
      texHeight(std::max(height, 1)), texFormat(format) {
    glGenTextures(1, &glName);
    glBindTexture(GL_TEXTURE_2D, glName);
    // Immutable storage: one level, no mipmaps.
    glTexStorage2D(GL_TEXTURE_2D, 1, InternalFormat(format), texWidth, texHeight);
    ApplySampling();
}

Texture::~Texture() {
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

void Texture::SetWrap(TextureWrap value) {
    texWrap = value;
    ApplySampling();
}

void Texture::SetFilter(TextureFilter value) {
    texFilter = value;
    ApplySampling();
}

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
    if (image.width() != texWidth || image.height() != texHeight) {
        Log::Warning("graphics: upload of a " + std::to_string(image.width()) + "x" +
                     std::to_string(image.height()) + " image into a " + std::to_string(texWidth) + "x" +
                     std::to_string(texHeight) + " texture");
        return false;
    }
    const auto pixels = image.pixels();
    const std::size_t rowBytes = static_cast<std::size_t>(texWidth) * 4;
    if (texFormat == TextureFormat::RGBA16F) {
        std::vector<float> values(pixels.size());
        for (int y = 0; y < texHeight; ++y) {
            const auto* row = pixels.data() + (texHeight - 1 - y) * rowBytes;
            std::transform(row, row + rowBytes, values.begin() + static_cast<std::ptrdiff_t>(y * rowBytes),
                           [](std::uint8_t b) { return b / 255.0f; });
        }
        return Upload(values);
    }
    // Image rows run top-down, texture rows bottom-up: upload row by row, reversed.
    glBindTexture(GL_TEXTURE_2D, glName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int y = 0; y < texHeight; ++y)
        std::copy_n(pixels.data() + (texHeight - 1 - y) * rowBytes, rowBytes, flipped.data() + y * rowBytes);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texWidth, texHeight, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    return true;
}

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
    std::vector<std::uint8_t> bytes(rgba.size());
    std::transform(rgba.begin(), rgba.end(), bytes.begin(), [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    });
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texWidth, texHeight, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    return true;
}

Image Texture::ReadBack() const {
    return Framebuffer(*this).ReadPixels();
}

std::vector<float> Texture::ReadFloats() const {
    return Framebuffer(*this).ReadFloats();
}

} // namespace engine
