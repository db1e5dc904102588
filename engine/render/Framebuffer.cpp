/*
 * Wraps a GL framebuffer around textures, reads its pixels back as bytes or floats, and copies it
 * to another texture. Byte reads of 8-bit attachments go through the static ReadRows, which turns
 * GL's bottom-up rows top first; float attachments go through ReadFloats, which leaves them
 * bottom-up. These calls change the GL framebuffer binding and, except for BlitTo, do not reset
 * it, so a caller has to bind its own target again before drawing.
 */
#include "engine/render/Framebuffer.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GraphicsDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Clamps before scaling, so values above 1 become 255 instead of wrapping; 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// Keeps a reference to `colour`, which must outlive this object, and the device generation the GL
// name belongs to. The new framebuffer stays bound on return, and an incomplete one is only
// logged, so callers can ask complete().
Framebuffer::Framebuffer(const Texture& colour, const Texture* second)
    : attached(colour), generation(GraphicsDevice::CurrentGeneration()) {
    glGenFramebuffers(1, &glName);
    glBindFramebuffer(GL_FRAMEBUFFER, glName);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.name(), 0);
    if (second) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, second->name(), 0);
        // A new framebuffer draws to attachment 0 alone until the second output is switched on
        // here.
        const GLenum buffers[2] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
        glDrawBuffers(2, buffers);
    }
    isComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!isComplete)
        Log::Warning("graphics: incomplete framebuffer " + std::to_string(colour.width()) + "x" +
                     std::to_string(colour.height()));
}

Framebuffer::~Framebuffer() {
    if (GraphicsDevice::IsLive(generation))
        glDeleteFramebuffers(1, &glName);
}

Image Framebuffer::ReadPixels() const {
    const int width = attached.width(), height = attached.height();
    if (attached.format() == TextureFormat::RGBA16F) {
        const auto values = ReadFloats();
        Image image(width, height);
        auto pixels = image.pixels();
        for (std::size_t i = 0; i < values.size(); ++i)
            pixels[i] = ToByte(values[i]);
        // ReadFloats returns the bottom row first, while an Image starts at the top.
        image.FlipRows();
        return image;
    }
    Image image(width, height);
    ReadRows(0, height, image.pixels());
    return image;
}

bool Framebuffer::ReadRows(int top, int rows, std::span<std::uint8_t> pixels) const {
    if (attached.format() == TextureFormat::RGBA16F ||
        !ReadRows(glName, attached.width(), attached.height(), top, rows, pixels))
        return false;
    if (attached.format() == TextureFormat::Alpha8) {
        // The mask reads back in red: it becomes the alpha of white.
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            // Alpha has to be taken before red is overwritten: (64, 0, 0, 255) becomes (255, 255,
            // 255, 64).
            pixels[i + 3] = pixels[i];
            pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        }
    }
    return true;
}

bool Framebuffer::ReadRows(unsigned framebuffer, int width, int height, int top, int rows,
                           std::span<std::uint8_t> pixels) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // The buffer must match exactly, because glReadPixels is given only a pointer and cannot check
    // its length. Zero rows with an empty buffer pass.
    if (top < 0 || rows < 0 || top + rows > height ||
        pixels.size() != rowBytes * static_cast<std::size_t>(rows))
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // The device's rows count from the bottom.
    glReadPixels(0, height - top - rows, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL delivered the band bottom row first. Swapping the outer rows inwards reverses it in
    // place, and an odd middle row stays put. For height 100, top 10 and 20 rows, the read above
    // starts at y = 70 and its last row, 89, ends up first.
    for (int upper = 0, lower = rows - 1; upper < lower; ++upper, --lower)
        std::swap_ranges(
            pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(upper)),
            pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(upper + 1)),
            pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(lower)));
    return true;
}

// Returns four floats per pixel, bottom row first. 8-bit attachments are read as bytes and divided
// by 255, so callers get the same layout for each format.
std::vector<float> Framebuffer::ReadFloats() const {
    const int width = attached.width(), height = attached.height();
    std::vector<float> values(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, glName);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    if (attached.format() == TextureFormat::RGBA16F) {
        glReadPixels(0, 0, width, height, GL_RGBA, GL_FLOAT, values.data());
        return values;
    }
    std::vector<std::uint8_t> bytes(values.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    std::transform(bytes.begin(), bytes.end(), values.begin(), [](std::uint8_t b) { return b / 255.0f; });
    if (attached.format() == TextureFormat::Alpha8)
        for (std::size_t i = 0; i < values.size(); i += 4) {
            values[i + 3] = values[i];
            values[i] = values[i + 1] = values[i + 2] = 1.0f;
        }
    return values;
}

void Framebuffer::BlitTo(const Texture& destination) const {
    // Constructing this binds it to both the read and draw points, so the two separate bindings
    // must come after it.
    const Framebuffer target(destination);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, glName);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.name());
    glBlitFramebuffer(0, 0, attached.width(), attached.height(), 0, 0, destination.width(),
                      destination.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine
