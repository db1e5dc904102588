/*
 * Draws a rectangle as up to two quads, the shadow first and the picture over it, each with its
 * own material because their shape values differ. Corner radius and blur are kept in canvas units
 * and turned into pixels at drawing time.
 */
#include "engine/ui/Image.h"

#include "engine/render/Material.h"

namespace engine::ui {

void Image::SetShape(float cornerRadiusUnits, Color shadowColour, Vec2 offset, float blurUnits) {
    radius = cornerRadiusUnits;
    shadow = shadowColour;
    shadowShift = offset;
    blur = blurUnits;
}

bool Image::HasShadow() const {
    // Without blur or offset the shadow would lie exactly beneath the rectangle, so it is skipped.
    return shadow.a > 0 && (blur > 0 || !(shadowShift == Vec2{}));
}

void Image::AddQuads(const GraphicPlace& place, const Mat4& pixelToWorld, std::vector<DrawItem>& out) {
    if (customMaterial) {
        PushQuad(place, pixelToWorld, place.rect, *customMaterial, 1, out);
        return;
    }
    const float pixels = PixelScale(place.toPixel).x;
    const Color colour = drawColor();
    const Rect& r = place.rect;
    // Grown by the blur on every side: a 100 x 40 rectangle at (0, 0) with blur 8 and offset (0,
    // -4) gives {-8, -12, 116, 56}.
    const Rect area{r.x + shadowShift.x - blur, r.y + shadowShift.y - blur, r.width + 2 * blur,
                    r.height + 2 * blur};
    // Tested apart from the rectangle, since a shadow can reach into the clip when its rectangle
    // does not. Its alpha follows the image's, so both fade together.
    if (HasShadow() && Visible(place, area)) {
        Material& material = UiMaterial(shadowMaterial);
        SetQuadValues(material, place, area, {shadow.r, shadow.g, shadow.b, shadow.a * colour.a},
                      radius * pixels, blur * pixels);
        PushQuad(place, pixelToWorld, area, material, 0, out);
    }
    if (!Visible(place, place.rect))
        return;
    Material& material = UiMaterial(quadMaterial);
    material.SetMainTexture(picture);
    SetQuadValues(material, place, place.rect, colour, radius * pixels);
    PushQuad(place, pixelToWorld, place.rect, material, 1, out);
}

} // namespace engine::ui
