#pragma once
// An orthographic camera looking along +z from its object's position (rotation about z
// turns the view). Nothing is clipped by depth: every z is seen, and quads are ordered
// by sorting (smaller z in front), so a camera at z = 0 sees quads at negative z.
//
// Coordinates:
//   screen   - pixels of the camera's target (the screen, or its target texture), y DOWN
//              from the top-left corner, as the automation interface and touches give
//              them; z is the distance along the view from the camera.
//   viewport - normalized over the camera's viewport rect: (0, 0) bottom-left,
//              (1, 1) top-right.
//   world    - y up; one unit is one picture pixel on the board.

#include "engine/core/Math.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class RenderTarget;

enum class CameraClearFlags { Color, Depth, Nothing };

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // Half the view height in world units.
    float orthographicSize() const { return size; }
    void SetOrthographicSize(float value) { size = value; }
    CameraClearFlags clearFlags() const { return flags; }
    // Depth (and Nothing) keep the colour already in the target: the camera draws over
    // what earlier cameras drew.
    void SetClearFlags(CameraClearFlags value) { flags = value; }
    Color backgroundColor() const { return background; }
    void SetBackgroundColor(Color value) { background = value; }
    // Bit n set: objects on layer n are drawn.
    std::uint32_t cullingMask() const { return mask; }
    void SetCullingMask(std::uint32_t value) { mask = value; }
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (mask >> layer & 1u) != 0; }
    // Cameras render in increasing depth; equal depths in creation order.
    float depth() const { return order; }
    void SetDepth(float value) { order = value; }
    // Normalized viewport rect within the target: x, y from the bottom-left, 0..1.
    Rect rect() const { return viewportRect; }
    void SetRect(Rect value) { viewportRect = value; }
    // Null: the screen.
    const std::shared_ptr<RenderTarget>& targetTexture() const { return target; }
    void SetTargetTexture(std::shared_ptr<RenderTarget> value) { target = std::move(value); }

    // Size of the target in pixels and the viewport within it (x, y from the
    // bottom-left, as GL counts them).
    int targetWidth() const;
    int targetHeight() const;
    Rect pixelRect() const;
    float aspect() const;
    // Visible world rectangle (for an unrotated camera; rotated: its bounding box).
    Rect WorldBounds() const;

    Vec3 ScreenToWorld(Vec3 screen) const;
    Vec3 WorldToScreen(Vec3 world) const;
    Vec3 ViewportToWorld(Vec3 viewport) const;
    Vec3 WorldToViewport(Vec3 world) const;
    Vec3 ScreenToViewport(Vec3 screen) const;
    Vec3 ViewportToScreen(Vec3 viewport) const;
    // The ray through a screen point, starting at the camera's plane and going along +z.
    Ray ScreenPointToRay(Vec2 screen) const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    // Renders this camera once, now, into its target.
    void Render();

    // Engine use: every live camera, in creation order.
    static const std::vector<Camera*>& All();
    std::uint64_t creationOrder() const { return created; }

private:
    float size = 5;
    CameraClearFlags flags = CameraClearFlags::Color;
    Color background{0.19f, 0.30f, 0.47f, 1};
    std::uint32_t mask = 0xFFFFFFFFu;
    float order = 0;
    Rect viewportRect{0, 0, 1, 1};
    std::shared_ptr<RenderTarget> target;
    std::uint64_t created;
};

} // namespace engine
