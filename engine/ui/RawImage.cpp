#include "engine/ui/RawImage.h"

#include "engine/render/Material.h"

namespace engine::ui {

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
    material.SetMainTextureScale({uv.width, uv.height});
    material.SetMainTextureOffset({uv.x, uv.y});
    SetQuadValues(material, place, place.rect, drawColor(), radius * PixelScale(place.toPixel).x);
    PushQuad(place, pixelToWorld, place.rect, material, 1, out);
}

} // namespace engine::ui
