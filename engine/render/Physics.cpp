#include "engine/render/Physics.h"

#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Where a ray along +z through `origin` enters the collider's box, if it does. Transforms
// only rotate about z, so the world matrix keeps x, y apart from z; that lets a quad
// flattened to zero depth (scale z = 0) still be hit.
std::optional<float> EntryDepth(const BoxCollider& collider, Vec3 origin) {
    const Mat4 world = collider.transform().LocalToWorld();
    const float a = world.at(0, 0), b = world.at(0, 1), c = world.at(1, 0), d = world.at(1, 1);
    const float determinant = a * d - b * c;
    if (determinant == 0)
        return std::nullopt;
    const float dx = origin.x - world.at(0, 3), dy = origin.y - world.at(1, 3);
    const float localX = (d * dx - b * dy) / determinant;
    const float localY = (a * dy - c * dx) / determinant;
    const Vec3 center = collider.center(), half = collider.size() * 0.5f;
    if (std::abs(localX - center.x) > std::abs(half.x) || std::abs(localY - center.y) > std::abs(half.y))
        return std::nullopt;
    const float nearZ = world.at(2, 2) * (center.z - half.z) + world.at(2, 3);
    const float farZ = world.at(2, 2) * (center.z + half.z) + world.at(2, 3);
    return std::min(nearZ, farZ);
}

} // namespace

std::optional<RaycastHit> Physics::RayCast(const Camera& camera, Vec2 screenPoint, std::uint32_t layerMask) {
    return RayCast(camera.ScreenPointToRay(screenPoint), layerMask);
}

std::optional<RaycastHit> Physics::RayCast(const Ray& ray, std::uint32_t layerMask) {
    BoxCollider* nearest = nullptr;
    float nearestZ = 0;
    for (BoxCollider* collider : BoxCollider::All()) {
        if (collider->IsDestroyed() || !collider->isActiveAndEnabled())
            continue;
        const int layer = collider->sceneObject().layer();
        if (layer < 0 || layer >= 32 || (layerMask >> layer & 1u) == 0)
            continue;
        const auto z = EntryDepth(*collider, ray.origin);
        if (z && (!nearest || *z < nearestZ)) {
            nearest = collider;
            nearestZ = *z;
        }
    }
    if (!nearest)
        return std::nullopt;
    return RaycastHit{nearest->ref<BoxCollider>(),
                      nearest->sceneObject().ref(),
                      {ray.origin.x, ray.origin.y, nearestZ},
                      nearestZ - ray.origin.z};
}

} // namespace engine
