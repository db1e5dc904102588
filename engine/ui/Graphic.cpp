/*
 * Shared placing, culling and material work behind the graphics of a canvas. A subclass tests a
 * rectangle with Visible, gets a material from UiMaterial, fills it through SetQuadValues and
 * passes it to PushQuad, which appends the draw item. Colour, clip and shape live in the material,
 * not in the item, so quads with different values need separate material slots.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

constexpr std::string_view kShader = "UI";
constexpr std::string_view kClipRect = "_ClipRect";
constexpr std::string_view kShape = "_Shape";

// Strict comparisons: rectangles that only share an edge, such as x 0..10 and 10..20, do not
// intersect.
bool Intersects(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

} // namespace

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Of(sceneObject());
}

void Graphic::OnCreated() {
    RectTransform::Of(sceneObject());
}

bool Graphic::HitsPixel(const GraphicPlace& place, Vec2 pixel) const {
    // The bounding box rejects distant pixels before the matrix is inverted; the local test then
    // drops the box corners that a rotated rectangle leaves uncovered.
    if (!PixelBounds(place.toPixel, place.rect).Contains(pixel))
        return false;
    const Vec3 local = place.toPixel.Inverse().MultiplyPoint({pixel.x, pixel.y, 0});
    return place.rect.Contains({local.x, local.y});
}

Color Graphic::drawColor() const {
    return {baseColor.r * stateTint.r, baseColor.g * stateTint.g, baseColor.b * stateTint.b,
            baseColor.a * stateTint.a};
}

Material& Graphic::UiMaterial(std::shared_ptr<Material>& slot) {
    // Remade when it was made before there was a device to compile the shader.
    if (!slot || (!slot->shader() && GraphicsDevice::Current()))
        slot = Material::Create(kShader);
    return *slot;
}

Vec2 Graphic::PixelScale(const Mat4& m) {
    // Column lengths survive rotation: a quarter turn at scale 2 has the x column (0, 2), whose
    // length is still 2.
    return {std::hypot(m.at(0, 0), m.at(1, 0)), std::hypot(m.at(0, 1), m.at(1, 1))};
}

Rect Graphic::PixelBounds(const Mat4& m, const Rect& r) {
    return TransformedBounds(m, r);
}

void Graphic::SetQuadValues(Material& material, const GraphicPlace& place, const Rect& local, Color color,
                            float radiusPixels, float featherPixels) {
    const Vec2 scale = PixelScale(place.toPixel);
    material.SetColor(color);
    const Rect& c = place.clip;
    // Passed as min and max corners, not as a size: clip {10, 20, 100, 50} becomes (10, 20, 110,
    // 70).
    material.SetColor(kClipRect, {c.x, c.y, c.x + c.width, c.y + c.height});
    material.SetColor(kShape, {local.width * scale.x, local.height * scale.y, radiusPixels, featherPixels});
}

bool Graphic::Visible(const GraphicPlace& place, const Rect& local) {
    return local.width > 0 && local.height > 0 && Intersects(PixelBounds(place.toPixel, local), place.clip);
}

bool Graphic::PushQuad(const GraphicPlace& place, const Mat4& pixelToWorld, const Rect& local,
                       const Material& material, int subIndex, std::vector<DrawItem>& out) {
    if (!Visible(place, local))
        return false;
    const Vec2 centre = local.Center();
    DrawItem item;
    // The item holds a plain pointer, so the material must live until the list has been drawn.
    item.material = &material;
    item.model = pixelToWorld * place.toPixel * Mat4::Translate({centre.x, centre.y, 0}) *
                 Mat4::Scale({local.width, local.height, 1});
    item.sortingOrder = place.sortingOrder;
    item.depth = 0;
    // Keep subIndex within 0..3; a larger one runs into the next graphic's numbers.
    item.sequence = place.sequence + static_cast<std::uint64_t>(subIndex);
    out.push_back(item);
    return true;
}

} // namespace engine::ui
