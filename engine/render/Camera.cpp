/*
 * Converts points between screen, viewport and world space, builds the matrices that draw the same
 * view, and keeps the list of live cameras. Screen and world points meet in viewport space: the
 * pixel rectangle scales one side, the half height, aspect, position and rotation the other. The
 * two directions undo each other as long as no size is zero. Target size, rectangle and transform
 * are read anew in each call, so there is no cached matrix to refresh.
 */
#include "engine/render/Camera.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

namespace {

// Never destroyed: components kept alive by other static objects may still leave it
// during shutdown.
std::vector<Camera*>& registry() {
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

std::uint64_t nextCreated = 1;

Vec2 Rotate(Vec2 v, float degrees) {
    const Vec3 r = Mat4::RotateZ(degrees).MultiplyVector({v.x, v.y, 0});
    return {r.x, r.y};
}

} // namespace

Camera::Camera() : created(nextCreated++) {
    registry().push_back(this);
}

Camera::~Camera() {
    // Erasing shifts later entries down without reordering them, which keeps the list in creation
    // order.
    std::erase(registry(), this);
}

const std::vector<Camera*>& Camera::All() {
    return registry();
}

int Camera::targetWidth() const {
    if (target)
        return target->width();
    const auto* device = GraphicsDevice::Current();
    return device ? device->screenWidth() : 0;
}

int Camera::targetHeight() const {
    if (target)
        return target->height();
    const auto* device = GraphicsDevice::Current();
    return device ? device->screenHeight() : 0;
}

Rect Camera::pixelRect() const {
    // The edges are clamped, not the width, so a rectangle hanging over the target is cut: x = 0.5
    // with width 1 on an 800 pixel wide target gives x = 400 and width 400.
    const float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    const float x0 = Clamp(viewportRect.x, 0, 1), y0 = Clamp(viewportRect.y, 0, 1);
    const float x1 = Clamp(viewportRect.x + viewportRect.width, 0, 1);
    const float y1 = Clamp(viewportRect.y + viewportRect.height, 0, 1);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
    const Rect pixels = pixelRect();
    // An empty rectangle, as with no target and no device, gives 1 instead of a division by zero.
    return pixels.width > 0 && pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Rect Camera::WorldBounds() const {
    const Vec3 corners[] = {ViewportToWorld({0, 0, 0}), ViewportToWorld({1, 0, 0}),
                            ViewportToWorld({0, 1, 0}), ViewportToWorld({1, 1, 0})};
    return BoundsOf(corners);
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
    // With size 5 and aspect 1.5, viewport (1, 0.5) lies at (7.5, 0) from the camera before the
    // turn.
    const Vec2 local{(viewport.x * 2 - 1) * size * aspect(), (viewport.y * 2 - 1) * size};
    const Vec2 turned = Rotate(local, transform().rotation());
    const Vec3 position = transform().position();
    return {position.x + turned.x, position.y + turned.y, position.z + viewport.z};
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
    const Vec3 position = transform().position();
    const Vec2 local = Rotate({world.x - position.x, world.y - position.y}, -transform().rotation());
    const float halfWidth = size * aspect();
    // A zero extent has no inverse, so the point is put at the middle of the view.
    return {halfWidth != 0 ? local.x / halfWidth * 0.5f + 0.5f : 0.5f,
            size != 0 ? local.y / size * 0.5f + 0.5f : 0.5f, world.z - position.z};
}

Vec3 Camera::ScreenToViewport(Vec3 screen) const {
    const Rect pixels = pixelRect();
    // Screen y runs down while the pixel rectangle counts from the bottom: on a target 600 high, y
    // = 150 becomes 450.
    const float up = static_cast<float>(targetHeight()) - screen.y;
    return {pixels.width > 0 ? (screen.x - pixels.x) / pixels.width : 0,
            pixels.height > 0 ? (up - pixels.y) / pixels.height : 0, screen.z};
}

Vec3 Camera::ViewportToScreen(Vec3 viewport) const {
    const Rect pixels = pixelRect();
    const float up = pixels.y + viewport.y * pixels.height;
    return {pixels.x + viewport.x * pixels.width, static_cast<float>(targetHeight()) - up, viewport.z};
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
    return ViewportToWorld(ScreenToViewport(screen));
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
    return ViewportToScreen(WorldToViewport(world));
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return {ScreenToWorld({screen.x, screen.y, 0})};
}

Mat4 Camera::ViewMatrix() const {
    const Vec3 position = transform().position();
    // The inverse of the object's placement: the rightmost factor applies first, so the world
    // moves to the camera before it turns about it.
    return Mat4::RotateZ(-transform().rotation()) * Mat4::Translate(position * -1.0f);
}

Mat4 Camera::ProjectionMatrix() const {
    const float halfWidth = size * aspect();
    Mat4 projection = Mat4::Ortho(-halfWidth, halfWidth, -size, size, -1, 1);
    // Every depth lands on the z = 0 plane: nothing is clipped by depth.
    projection.at(2, 2) = 0;
    projection.at(2, 3) = 0;
    return projection;
}

void Camera::Render() {
    Renderer::Render(*this);
}

} // namespace engine
