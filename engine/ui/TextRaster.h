#pragma once
// Renders text into an Image: white, with the glyph coverage in alpha, so a colour tint
// gives any colour. Faces are packaged assets: the sans "fonts/DejaVuSans" (and
// "-Bold"), the rounded display face "fonts/Quicksand-Bold" / "fonts/Quicksand-Medium"
// (the sans stands in when it is missing), and "fonts/DroidSansFallbackFull", which draws
// every character the chosen face lacks (Chinese, Japanese, Arabic...). Only a character
// no face has is drawn as a placeholder box; nothing fails on odd text. Fonts are opened
// once per size and kept.

#include "engine/image/Image.h"
#include "engine/ui/TextAlign.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class TextRaster {
public:
    struct Style {
        int pixelSize = 32;
        bool bold = false;
        int wrapWidth = 0; // pixels; 0 breaks lines only at '\n'
        TextAlign align = TextAlign::TopLeft;
        float lineSpacing = 1; // times the font's line height
        TextFace face = TextFace::Sans;
        // Pixels; a line wider than this is cut and ends in an ellipsis. 0: no cut.
        int maxWidth = 0;
    };

    // The text block, lines placed within it by the alignment's column; an empty image
    // for empty text or when the font cannot be loaded (logged once).
    static engine::Image Render(std::string_view text, const Style& style);
    // The lines the text breaks into: at '\n', and where a line would pass the wrap
    // width (after the last space that fits, or between characters when a line has no
    // space, as in Chinese).
    static std::vector<std::string> BreakLines(std::string_view text, const Style& style);
    // The width in pixels of one line of text in the style's faces.
    static int Width(std::string_view line, const Style& style);
};

} // namespace engine::ui
