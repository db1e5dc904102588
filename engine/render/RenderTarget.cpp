/*
 * Pairs one or two colour textures with the framebuffer that renders into them. The textures are
 * shared and may outlive the target, while the framebuffer belongs to it alone. Size and format
 * are read from the first texture; completeness, read-back and copies go through the framebuffer.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"
#include "engine/render/Framebuffer.h"

namespace engine {

// The class declares its textures before the attachment, so they exist when it is built and are
// released after it.
RenderTarget::RenderTarget(int width, int height, TextureFormat format)
    : colour(Texture::Create(width, height, format)), attachment(std::make_unique<Framebuffer>(*colour)) {
    // Render targets are sampled pixel for pixel by default; callers may change it.
    colour->SetWrap(TextureWrap::Clamp);
}

RenderTarget::RenderTarget(int width, int height, TextureFormat format, TextureFormat secondFormat)
    : colour(Texture::Create(width, height, format)), second(Texture::Create(width, height, secondFormat)),
      attachment(std::make_unique<Framebuffer>(*colour, second.get())) {
    colour->SetWrap(TextureWrap::Clamp);
    second->SetWrap(TextureWrap::Clamp);
}

// Defined here because the header only forward-declares Framebuffer, and unique_ptr needs the
// complete type to delete it.
RenderTarget::~RenderTarget() = default;

std::shared_ptr<RenderTarget> RenderTarget::Create(int width, int height, TextureFormat format) {
    return std::make_shared<RenderTarget>(width, height, format);
}

std::shared_ptr<RenderTarget> RenderTarget::CreateWithSecond(int width, int height, TextureFormat format,
                                                             TextureFormat secondFormat) {
    return std::make_shared<RenderTarget>(width, height, format, secondFormat);
}

bool RenderTarget::complete() const {
    return attachment->complete();
}

unsigned RenderTarget::framebuffer() const {
    return attachment->name();
}

Image RenderTarget::ReadPixels() const {
    return attachment->ReadPixels();
}

bool RenderTarget::ReadRows(int top, int rows, std::span<std::uint8_t> pixels) const {
    return attachment->ReadRows(top, rows, pixels);
}

std::vector<float> RenderTarget::ReadFloats() const {
    return attachment->ReadFloats();
}

bool RenderTarget::CopyTo(Texture& destination) const {
    // On a mismatch, such as 256 x 256 into 256 x 128, the destination is left untouched.
    if (destination.width() != width() || destination.height() != height()) {
        Log::Warning("graphics: render target copy into a texture of another size");
        return false;
    }
    attachment->BlitTo(destination);
    return true;
}

std::shared_ptr<Texture> RenderTarget::CopyToNewTexture(TextureFormat format) const {
    auto texture = Texture::Create(width(), height(), format);
    // The new texture takes this target's size, so the size check passes and the result is not
    // needed.
    CopyTo(*texture);
    return texture;
}

} // namespace engine
