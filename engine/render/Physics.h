#pragma once
// Ray casts from a camera against box colliders. Rays run along +z through the whole
// depth range (as the view does), so the nearest hit is the frontmost box: the one
// with the smallest z where the ray meets it.

#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <optional>

namespace engine {

class BoxCollider;
class Camera;
class SceneObject;

struct RaycastHit {
    Ref<BoxCollider> collider;
    Ref<SceneObject> sceneObject;
    Vec3 point;         // where the ray enters the box
    float distance = 0; // along the ray from its origin (negative: behind the camera plane)
};

class Physics {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    // The frontmost active and enabled collider under a screen point (pixels, y down),
    // among objects whose layer is in `layerMask`.
    static std::optional<RaycastHit> RayCast(const Camera& camera, Vec2 screenPoint,
                                             std::uint32_t layerMask = kAllLayers);
    static std::optional<RaycastHit> RayCast(const Ray& ray, std::uint32_t layerMask = kAllLayers);
};

} // namespace engine
