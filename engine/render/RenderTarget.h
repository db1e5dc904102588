#pragma once
// A framebuffer with one colour texture (RGBA8 or RGBA16F) and no depth buffer: quads
// are ordered by sorting, not by depth testing.

#include "engine/image/Image.h"
#include "engine/render/Texture.h"

#include <memory>
#include <vector>

namespace engine {

class Framebuffer;

class RenderTarget {
public:
    RenderTarget(int width, int height, TextureFormat format = TextureFormat::RGBA8);
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    static std::shared_ptr<RenderTarget> Create(int width, int height,
                                                TextureFormat format = TextureFormat::RGBA8);

    int width() const { return colour->width(); }
    int height() const { return colour->height(); }
    TextureFormat format() const { return colour->format(); }
    // The colour attachment, usable as any texture (no copy needed to draw with it).
    const std::shared_ptr<Texture>& texture() const { return colour; }
    // False when the driver refused the attachment (for example RGBA16F without float
    // render support).
    bool complete() const;

    // Read-back to the CPU: an Image (top row first; float values clamped to 0..1) or
    // RGBA floats, bottom row first.
    Image ReadPixels() const;
    std::vector<float> ReadFloats() const;

    // Copies the pixels on the GPU into `destination` (same size), converting formats
    // (an RGBA8 frame into an RGBA16F texture, for example). False when sizes differ.
    bool CopyTo(Texture& destination) const;
    std::shared_ptr<Texture> CopyToNewTexture(TextureFormat format) const;

    // Engine use.
    unsigned framebuffer() const;

private:
    std::shared_ptr<Texture> colour;
    std::unique_ptr<Framebuffer> attachment;
};

} // namespace engine
