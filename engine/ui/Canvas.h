#pragma once
// A UI drawing surface. A root canvas (no canvas above it) covers its camera's viewport
// (or the whole screen) and is scaled against a reference resolution: the scale factor
// blends the width and height ratios by the match factor (0 = width decides, 1 =
// height decides, in between geometrically), so with the defaults every screen shows
// 2340 canvas units of height and as much width as its aspect gives.
//
// Nested canvases group a subtree: with overrideSorting their subtree draws (and is hit
// tested) at their own sort order instead of inline with the parent. A canvas whose
// hit testing is off lets pointer hits on its own graphics through to what is below
// (the graphics of a nested canvas answer to that nested canvas's switch).
//
// Drawing: the root canvas is drawn by its camera (or, without one, by every camera
// that sees the canvas object's layer and draws to the screen); quads of higher sort
// orders go over lower ones, and within a sort order the graphics follow sibling order,
// parents before children, later siblings on top. A disabled nested canvas hides its
// subtree.

#include "engine/core/Math.h"
#include "engine/render/Renderable.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas : public Renderable {
public:
    static constexpr Vec2 kReferenceResolution{1080, 2340};

    Canvas();
    ~Canvas() override;

    int sortOrder() const { return order; }
    void SetSortOrder(int value) { order = value; }
    bool overrideSorting() const { return ownSorting; }
    void SetOverrideSorting(bool value) { ownSorting = value; }
    bool hitTesting() const { return hitTests; }
    void SetHitTesting(bool value) { hitTests = value; }

    Camera* camera() const;
    void SetCamera(Camera* value);
    Vec2 referenceResolution() const { return reference; }
    void SetReferenceResolution(Vec2 value) { reference = value; }
    float matchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float value) { match = value; }

    bool IsRoot() const;
    // Without a camera, or with one that draws to the screen: pointer input applies.
    bool drawsToScreen() const;
    Canvas& root();
    const Canvas& root() const;
    // The sort order this canvas's own graphics draw at.
    int EffectiveSortOrder() const;

    // Of the root canvas: target pixels covered (y up, from the target's lower-left
    // corner), pixels per canvas unit, the size in canvas units, and the height of the
    // target (to turn y-down screen points into pixels).
    Rect pixelRect() const;
    float scaleFactor() const;
    Vec2 size() const;
    float targetHeight() const;
    // The root canvas's rectangle in its own space (centred) and that space -> pixels.
    Rect LocalRect() const;
    Mat4 RootMatrix() const;

    void OnCreated() override;
    void CollectDraws(const Camera& camera, std::vector<DrawItem>& out) override;

    // Every live canvas, in creation order.
    static const std::vector<Canvas*>& All();
    // The screen in pixels: the graphics device's when there is one, else the
    // application's.
    static Vec2 ScreenSize();

private:
    int order = 0;
    bool ownSorting = false;
    bool hitTests = true;
    Ref<Camera> renderCamera;
    Vec2 reference = kReferenceResolution;
    float match = 1.0f;
};

} // namespace engine::ui
