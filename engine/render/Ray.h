#pragma once
// A ray from a camera. Cameras look along +z, so every ray does: it is a point in x, y
// and a starting depth.

#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    static constexpr Vec3 direction() { return {0, 0, 1}; }
    constexpr Vec3 GetPoint(float distance) const { return {origin.x, origin.y, origin.z + distance}; }
};

} // namespace engine
