#pragma once
// A texture shown in its layout rectangle, through a rectangle of texture coordinates
// (0..1, v up from the picture's bottom edge): a crop, a flip, or a tiling; optionally
// with rounded corners.

#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {
class Texture;
}

namespace engine::ui {

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return picture; }
    // The texture is held here only: a texture let go (null) is freed at once, whether
    // or not the image is drawn again.
    void SetTexture(std::shared_ptr<Texture> value);
    Rect uvRect() const { return uv; }
    void SetUvRect(Rect value) { uv = value; }
    // Rounded corners (canvas units of the element's own space), as Image draws them.
    float cornerRadius() const { return radius; }
    void SetCornerRadius(float value) { radius = value; }
    // Whether the texture's alpha is ignored: its colours are shown fully opaque (under
    // the colour's alpha), for a texture whose alpha channel holds something else.
    bool opaqueTexture() const { return opaque; }
    void SetOpaqueTexture(bool value) { opaque = value; }

    void AddQuads(const GraphicPlace& place, const Mat4& pixelToWorld, std::vector<DrawItem>& out) override;

private:
    std::shared_ptr<Texture> picture;
    Rect uv{0, 0, 1, 1};
    float radius = 0;
    bool opaque = false;
    std::shared_ptr<Material> quadMaterial;
};

} // namespace engine::ui
