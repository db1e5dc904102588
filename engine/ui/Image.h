#pragma once
// A coloured rectangle filling its layout rectangle: plain, textured, or a rounded
// rectangle (corner radius) with an optional soft shadow beneath it (offset and blur).
// The shape is drawn by the UI shader from a distance field, so any size stays crisp
// without sliced artwork. A custom material (a board piece's, for a tray item) may be
// drawn instead; it then brings its own colour and texture.

#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {
class Texture;
}

namespace engine::ui {

class Image : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return picture; }
    void SetTexture(std::shared_ptr<Texture> value) { picture = std::move(value); }
    // Canvas units of the element's own space.
    float cornerRadius() const { return radius; }
    void SetCornerRadius(float value) { radius = value; }
    Color shadowColor() const { return shadow; }
    void SetShadowColor(Color value) { shadow = value; }
    // Offset of the shadow (y up) and how far its edge fades out, in canvas units.
    Vec2 shadowOffset() const { return shadowShift; }
    void SetShadowOffset(Vec2 value) { shadowShift = value; }
    float shadowBlur() const { return blur; }
    void SetShadowBlur(float value) { blur = value; }
    // Rounded corners, and a shadow in one call (transparent colour: none).
    void SetShape(float cornerRadiusUnits, Color shadowColour = {0, 0, 0, 0}, Vec2 offset = {},
                  float blurUnits = 0);

    const std::shared_ptr<Material>& material() const { return customMaterial; }
    void SetMaterial(std::shared_ptr<Material> value) { customMaterial = std::move(value); }

    void AddQuads(const GraphicPlace& place, const Mat4& pixelToWorld, std::vector<DrawItem>& out) override;

private:
    bool HasShadow() const;

    std::shared_ptr<Texture> picture;
    float radius = 0;
    Color shadow{0, 0, 0, 0};
    Vec2 shadowShift{};
    float blur = 0;
    std::shared_ptr<Material> customMaterial;
    std::shared_ptr<Material> quadMaterial;
    std::shared_ptr<Material> shadowMaterial;
};

} // namespace engine::ui
