/*
 * Draws one textured quad, refreshing its material from the current settings each time it is
 * visible. The texture is referenced by both the component and that material, so SetTexture has to
 * update the two together.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Material.h"

#include <string_view>

namespace engine::ui {

namespace {

constexpr std::string_view kOpaqueTexture = "_OpaqueTexture";

} // namespace

void RawImage::SetTexture(std::shared_ptr<Texture> value) {
    picture = std::move(value);
    // The quad's material keeps the texture it was last drawn with.
    if (quadMaterial)
        quadMaterial->SetMainTexture(picture);
}

void RawImage::AddQuads(const GraphicPlace& place, const Mat4& pixelToWorld, std::vector<DrawItem>& out) {
    if (!Visible(place, place.rect))
        return;
    Material& material = UiMaterial(quadMaterial);
    material.SetMainTexture(picture);
    // The size of the coordinate rectangle becomes the scale and its corner the offset: {0.5, 0,
    // 0.5, 1} shows the right half of the picture.
    material.SetMainTextureScale({uv.width, uv.height});
    material.SetMainTextureOffset({uv.x, uv.y});
    material.SetFloat(kOpaqueTexture, opaque ? 1.0f : 0.0f);
    SetQuadValues(material, place, place.rect, drawColor(), radius * PixelScale(place.toPixel).x);
    PushQuad(place, pixelToWorld, place.rect, material, 1, out);
}

} // namespace engine::ui
