#pragma once
// Re-samples a texture to another size on the graphics side, bilinearly. Shrinking by
// more than half goes through halving steps, each an exact 2 x 2 average, so a large
// reduction does not skip texels.

#include "engine/render/Texture.h"

#include <memory>

class TextureScaler {
public:
    // A new RGBA8 texture of width x height (repeat addressing, bilinear filtering)
    // showing all of `source`, or `source` itself when it has that size already; null
    // without a graphics device.
    static std::shared_ptr<engine::Texture> Scale(const std::shared_ptr<engine::Texture>& source, int width,
                                                  int height);

private:
    static std::shared_ptr<engine::Texture> Pass(const std::shared_ptr<engine::Texture>& source, int width,
                                                 int height);
};
