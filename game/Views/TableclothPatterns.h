#pragma once
// The tablecloths a board can lie on, made once as small seamless textures: a warm
// walnut table (the default), a light oak one, a green felt and a warm linen. The home
// page offers them; the board shows the one the player chose (Local::tablecloth).

#include "engine/core/Math.h"

#include <memory>

namespace engine {
class Image;
class Texture;
} // namespace engine

class TableclothPatterns {
public:
    static constexpr int kCount = 4;
    // The side of a pattern's square tile, in texels.
    static constexpr int kSize = 128;
    // The pattern's picture (index out of range: the first); it repeats seamlessly.
    static engine::Image Pattern(int index);
    // The pattern's texture (index out of range: the first), or null without a device;
    // the same texture while anything holds it.
    static std::shared_ptr<engine::Texture> Texture(int index);
    // The pattern's mean colour, lightened or darkened a little, for a swatch.
    static engine::Color Shade(int index, bool light);
};
