#pragma once
// A text label in its layout rectangle: UTF-8 text, size in canvas units, bold or
// regular, alignment, wrapping at the rectangle's width, line spacing. The text is
// rendered to a texture at the size it has on screen and kept until something that
// changes its pixels changes (text, size, style, wrap width, screen scale).

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlign.h"

#include <memory>
#include <string>

namespace engine {
class Texture;
}

namespace engine::ui {

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return content; }
    void SetText(std::string value) { content = std::move(value); }
    float fontSize() const { return size; }
    void SetFontSize(float units) { size = units; }
    bool bold() const { return isBold; }
    void SetBold(bool value) { isBold = value; }
    TextAlign alignment() const { return align; }
    void SetAlignment(TextAlign value) { align = value; }
    bool wrap() const { return wraps; }
    void SetWrap(bool value) { wraps = value; }
    float lineSpacing() const { return spacing; }
    void SetLineSpacing(float value) { spacing = value; }
    // The rounded display face (titles, numbers) or the plain sans.
    TextFace face() const { return typeface; }
    void SetFace(TextFace value) { typeface = value; }
    // A line that does not fit the rectangle's width is cut and ends in an ellipsis.
    bool ellipsis() const { return cutsLong; }
    void SetEllipsis(bool value) { cutsLong = value; }

    // The rendered text as of the last draw (null before, or for empty text), its size in
    // pixels, and how many times the text has been rendered so far.
    const std::shared_ptr<Texture>& texture() const { return rendered; }
    int rasterizations() const { return renderCount; }

    void AddQuads(const GraphicPlace& place, const Mat4& pixelToWorld, std::vector<DrawItem>& out) override;

private:
    struct RasterKey {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int wrapWidth = 0;
        TextAlign align = TextAlign::TopLeft;
        float lineSpacing = 1;
        TextFace face = TextFace::Sans;
        int maxWidth = 0;
        bool operator==(const RasterKey&) const = default;
    };
    void Rasterize(const RasterKey& key);
    Rect QuadIn(const GraphicPlace& place) const;

    std::string content;
    float size = 40;
    bool isBold = false;
    TextAlign align = TextAlign::Center;
    bool wraps = true;
    float spacing = 1;
    TextFace typeface = TextFace::Sans;
    bool cutsLong = false;
    RasterKey cachedKey;
    bool hasCache = false;
    std::shared_ptr<Texture> rendered;
    int renderCount = 0;
    std::shared_ptr<Material> quadMaterial;
};

} // namespace engine::ui
