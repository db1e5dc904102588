#pragma once
// The tablecloths a board can lie on: soft woven patterns in a few calm colours, made
// once as small repeating textures. The home page offers them; the board shows the one
// the player chose (Local::tablecloth).

#include "engine/core/Math.h"

#include <memory>

namespace engine {
class Texture;
}

class TableclothPatterns {
public:
    static constexpr int kCount = 4;
    // The pattern's texture (index out of range: the first), or null without a device;
    // the same texture while anything holds it.
    static std::shared_ptr<engine::Texture> Texture(int index);
    // The pattern's two shades, for a swatch.
    static engine::Color Shade(int index, bool light);
};
