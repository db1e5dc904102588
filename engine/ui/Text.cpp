/*
 * Draws a label as one textured quad, rendering the glyphs again only when a property affecting
 * their pixels changes. AddQuads culls against the clip rectangle, builds a key in whole pixels
 * and compares it with the cached one. Rasterize then refreshes the texture if needed, and QuadIn
 * places it at its pixel size inside the layout rectangle.
 */
#include "engine/ui/Text.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextRaster.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Text::Text() {
    SetColor({0, 0, 0, 1});
}

void Text::Rasterize(const RasterKey& key) {
    // The key is kept even if the image turns out empty, so text with nothing to show is not
    // rendered again every draw.
    cachedKey = key;
    hasCache = true;
    ++renderCount;
    const engine::Image image =
        TextRaster::Render(key.text, {key.pixelSize, key.bold, key.wrapWidth, key.align, key.lineSpacing,
                                      key.face, key.maxWidth});
    if (image.empty()) {
        rendered.reset();
        return;
    }
    // An image of unchanged size goes into the existing texture; a new one is made only if the
    // size differs or the upload fails.
    if (rendered && rendered->width() == image.width() && rendered->height() == image.height() &&
        rendered->Upload(image))
        return;
    // White glyphs: the coverage is all there is to keep, a quarter of the memory.
    rendered = Texture::FromImage(image, TextureFormat::Alpha8);
    rendered->SetWrap(TextureWrap::Clamp);
}

// Needs a rendered texture and positive scales, both checked by AddQuads.
Rect Text::QuadIn(const GraphicPlace& place) const {
    const Vec2 scale = PixelScale(place.toPixel);
    const float w = static_cast<float>(rendered->width()) / scale.x;
    const float h = static_cast<float>(rendered->height()) / scale.y;
    const Rect& r = place.rect;
    // Shares out the spare width: 300 units with a 100 unit text and column 1 leaves 100 on the
    // left.
    float x = r.x + (r.width - w) * static_cast<float>(ColumnOf(align)) / 2;
    float y = r.y + (r.height - h) * static_cast<float>(2 - RowOf(align)) / 2;
    // Whole pixels keep the glyphs as sharp as they were rendered (when not rotated).
    if (place.toPixel.at(1, 0) == 0 && place.toPixel.at(0, 1) == 0) {
        const Vec3 corner = place.toPixel.MultiplyPoint({x, y, 0});
        // The rounding error is in pixels, so it is divided back into units: a corner at 10.3 with
        // scale 2 moves by -0.15.
        x += (std::round(corner.x) - corner.x) / scale.x;
        y += (std::round(corner.y) - corner.y) / scale.y;
    }
    return {x, y, w, h};
}

void Text::AddQuads(const GraphicPlace& place, const Mat4& pixelToWorld, std::vector<DrawItem>& out) {
    const Vec2 scale = PixelScale(place.toPixel);
    if (content.empty() || scale.x <= 0 || scale.y <= 0)
        return;
    // Text wholly outside its mask is neither rendered nor drawn: a long scrolled strip
    // of labels renders only the ones that come into view.
    const Rect bounds = PixelBounds(place.toPixel, place.rect);
    if (bounds.x >= place.clip.x + place.clip.width || bounds.x + bounds.width <= place.clip.x ||
        bounds.y >= place.clip.y + place.clip.height || bounds.y + bounds.height <= place.clip.y)
        return;
    // Rounded down so lines do not exceed the rectangle, and at least 1 because 0 in the key means
    // no limit.
    const int widthPixels = std::max(1, static_cast<int>(std::floor(place.rect.width * scale.x)));
    // Colour is not part of the key, so recolouring reuses the texture. Size 40 at scale 1.5
    // renders at 60 pixels.
    const RasterKey key{content,  std::max(1, static_cast<int>(std::lround(size * scale.y))),
                        isBold,   wraps ? widthPixels : 0,
                        align,    spacing,
                        typeface, cutsLong ? widthPixels : 0};
    if (!hasCache || !(key == cachedKey))
        Rasterize(key);
    if (!rendered)
        return;
    const Rect quad = QuadIn(place);
    Material& material = UiMaterial(quadMaterial);
    material.SetMainTexture(rendered);
    SetQuadValues(material, place, quad, drawColor());
    PushQuad(place, pixelToWorld, quad, material, 1, out);
}

} // namespace engine::ui
