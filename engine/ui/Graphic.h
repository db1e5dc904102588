#pragma once
// Base of everything a canvas draws (Image, RawImage, Text). A graphic fills its
// RectTransform's rectangle; it is also what pointer hits land on, unless its hit
// target flag is off. Its drawn colour is colour x tint: the colour is the element's
// own, the tint belongs to a control that shows its state through it (a pressed
// button).

#include "engine/core/Math.h"
#include "engine/render/DrawItem.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Material;
}

namespace engine::ui {

class Canvas;
class RectTransform;

// Where the canvas walk found a graphic in this frame.
struct GraphicPlace {
    Mat4 toPixel;                   // the graphic's own space -> target pixels (y up)
    Rect rect;                      // its rectangle in its own space
    Rect clip;                      // the target pixels it may cover (masks)
    int sortingOrder = 0;           // of its canvas
    std::uint64_t sequence = 0;     // drawing order (room for 4 quads per graphic)
    float scaleFactor = 1;          // pixels per canvas unit
    const Canvas* canvas = nullptr; // the nearest canvas
};

class Graphic : public Component {
public:
    Color color() const { return baseColor; }
    void SetColor(Color value) { baseColor = value; }
    Color tint() const { return stateTint; }
    void SetTint(Color value) { stateTint = value; }
    bool hitTarget() const { return isHitTarget; }
    void SetHitTarget(bool value) { isHitTarget = value; }
    // Canvas units the graphic reaches beyond its rectangle's top and bottom edges (a
    // background under the screen's unsafe rows, see SafeArea); its children's layout
    // is the rectangle's.
    void SetBleed(float top, float bottom) {
        bleedTop = top;
        bleedBottom = bottom;
    }
    float bleedTopUnits() const { return bleedTop; }
    float bleedBottomUnits() const { return bleedBottom; }

    RectTransform& rectTransform() const;
    void OnCreated() override;

    // Drawing, engine use: appends this graphic's quads (pixel space mapped into the
    // drawing camera's world by `pixelToWorld`).
    virtual void AddQuads(const GraphicPlace& place, const Mat4& pixelToWorld,
                          std::vector<DrawItem>& out) = 0;
    // Whether a pixel (target pixels, y up) lands on the graphic: its rectangle.
    virtual bool HitsPixel(const GraphicPlace& place, Vec2 pixel) const;

    // Pixels per own-space unit along x and y, and the pixel bounding box of a local
    // rectangle.
    static Vec2 PixelScale(const Mat4& toPixel);
    static Rect PixelBounds(const Mat4& toPixel, const Rect& local);

protected:
    Color drawColor() const;
    // A material of the UI shader, made when missing (or made before there was a
    // graphics device).
    static Material& UiMaterial(std::shared_ptr<Material>& slot);
    // Sets the UI shader's per-quad values: colour, clip rectangle and shape (corner
    // radius and edge feather in pixels) for a quad covering `local`.
    static void SetQuadValues(Material& material, const GraphicPlace& place, const Rect& local, Color color,
                              float radiusPixels = 0, float featherPixels = 0);
    // Whether a quad covering `local` (own space) shows inside the clip at all.
    static bool Visible(const GraphicPlace& place, const Rect& local);
    // Appends a quad covering `local` (own space); false when it lies outside the clip.
    static bool PushQuad(const GraphicPlace& place, const Mat4& pixelToWorld, const Rect& local,
                         const Material& material, int subIndex, std::vector<DrawItem>& out);

private:
    Color baseColor{1, 1, 1, 1};
    Color stateTint{1, 1, 1, 1};
    bool isHitTarget = true;
    float bleedTop = 0, bleedBottom = 0;
};

} // namespace engine::ui
