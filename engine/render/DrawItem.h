#pragma once
// One unit quad to draw: what a Renderable hands the renderer for a camera.

#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class Material;

struct DrawItem {
    const Material* material = nullptr; // must outlive the frame's render
    Mat4 model;                         // places the unit quad (-0.5..0.5) in the world
    // Drawing order: lower sortingOrder first (UI canvases); then larger depth (world z)
    // first, so a smaller z is drawn over a larger one; then lower sequence first.
    int sortingOrder = 0;
    float depth = 0;
    std::uint64_t sequence = 0;
};

} // namespace engine
