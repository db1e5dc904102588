#pragma once
// Engine-internal: a framebuffer object with one colour texture attached (or two, drawn
// by a shader's outputs 0 and 1 at once), and the read-back of the first one's pixels.
// RenderTarget keeps one; Texture makes a temporary one to read itself back.

#include "engine/image/Image.h"
#include "engine/render/Texture.h"

#include <span>
#include <vector>

namespace engine {

class Framebuffer {
public:
    explicit Framebuffer(const Texture& colour, const Texture* second = nullptr);
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;
    ~Framebuffer();

    unsigned name() const { return glName; }
    bool complete() const { return isComplete; }

    Image ReadPixels() const;
    // `rows` rows of an RGBA8 or Alpha8 attachment from row `top` (rows counted from
    // the top, as in an Image) into `pixels` (rows x width x 4 bytes, top row first).
    // False for a float attachment or rows outside it.
    bool ReadRows(int top, int rows, std::span<std::uint8_t> pixels) const;
    // The same from any `width` x `height` RGBA8 framebuffer (0: the window's back buffer).
    static bool ReadRows(unsigned framebuffer, int width, int height, int top, int rows,
                         std::span<std::uint8_t> pixels);
    std::vector<float> ReadFloats() const;
    // GPU copy of the whole attachment into `destination` of the same size.
    void BlitTo(const Texture& destination) const;

private:
    const Texture& attached;
    unsigned glName = 0;
    unsigned generation = 0;
    bool isComplete = false;
};

} // namespace engine
