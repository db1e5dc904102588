#pragma once
// A framebuffer with one colour texture (RGBA8, RGBA16F or Alpha8), or two that one
// render fills at once (a shader's outputs 0 and 1), and no depth buffer: quads are
// ordered by sorting, not by depth testing.

#include "engine/image/Image.h"
#include "engine/render/Texture.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

class Framebuffer;

class RenderTarget {
public:
    RenderTarget(int width, int height, TextureFormat format = TextureFormat::RGBA8);
    RenderTarget(int width, int height, TextureFormat format, TextureFormat secondFormat);
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    static std::shared_ptr<RenderTarget> Create(int width, int height,
                                                TextureFormat format = TextureFormat::RGBA8);
    // A target with a second colour texture of the same size, for output 1.
    static std::shared_ptr<RenderTarget> CreateWithSecond(int width, int height, TextureFormat format,
                                                          TextureFormat secondFormat);

    int width() const { return colour->width(); }
    int height() const { return colour->height(); }
    TextureFormat format() const { return colour->format(); }
    // The colour attachment, usable as any texture (no copy needed to draw with it).
    const std::shared_ptr<Texture>& texture() const { return colour; }
    // The second colour texture; null for a target with one.
    const std::shared_ptr<Texture>& secondTexture() const { return second; }
    // False when the driver refused the attachment (for example RGBA16F without float
    // render support).
    bool complete() const;

    // Read-back to the CPU: an Image (top row first; float values clamped to 0..1) or
    // RGBA floats, bottom row first.
    Image ReadPixels() const;
    std::vector<float> ReadFloats() const;
    // A band of an RGBA8 or Alpha8 target's rows, as Framebuffer::ReadRows.
    bool ReadRows(int top, int rows, std::span<std::uint8_t> pixels) const;

    // Copies the pixels on the GPU into `destination` (same size), converting formats
    // (an RGBA8 frame into an RGBA16F texture, for example). False when sizes differ.
    bool CopyTo(Texture& destination) const;
    std::shared_ptr<Texture> CopyToNewTexture(TextureFormat format) const;

    // Engine use.
    unsigned framebuffer() const;

private:
    std::shared_ptr<Texture> colour;
    std::shared_ptr<Texture> second;
    std::unique_ptr<Framebuffer> attachment;
};

} // namespace engine
