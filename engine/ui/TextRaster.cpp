#include "engine/ui/TextRaster.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace engine::ui {

namespace {

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
struct SurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFreer>;

// The faces a font can be opened from.
enum class Face { Sans, Display, Fallback };

// A face opened once, at the pixel size it was last set to.
struct OpenFont {
    std::unique_ptr<TTF_Font, FontCloser> font;
    int pixelSize = 0;
};

// The open fonts by (face, bold), each set to the size of the text being drawn: one
// open face serves every size (each open face holds its own tables and glyph cache). A
// face that cannot be opened is kept as null. Closed before the font library shuts
// down.
struct Fonts {
    std::map<std::tuple<Face, bool>, OpenFont> open;
    bool initialised = false;
    bool failed = false;
    ~Fonts() {
        open.clear();
        if (initialised)
            TTF_Quit();
    }
};

Fonts& fonts() {
    static Fonts instance;
    return instance;
}

const char* PathOf(Face face, bool bold) {
    switch (face) {
    case Face::Display:
        return bold ? "fonts/Quicksand-Bold" : "fonts/Quicksand-Medium";
    case Face::Fallback:
        return "fonts/DroidSansFallbackFull";
    case Face::Sans:
        break;
    }
    return bold ? "fonts/DejaVuSans-Bold" : "fonts/DejaVuSans";
}

TTF_Font* Open(Face face, bool bold, int pixelSize) {
    Fonts& all = fonts();
    const auto key = std::tuple{face, bold};
    if (const auto found = all.open.find(key); found != all.open.end()) {
        OpenFont& open = found->second;
        if (open.font && open.pixelSize != pixelSize && TTF_SetFontSize(open.font.get(), pixelSize) == 0)
            open.pixelSize = pixelSize;
        return open.font.get();
    }
    if (all.failed)
        return nullptr;
    if (!all.initialised) {
        if (TTF_Init() != 0) {
            Log::Error(std::string("text: cannot start the font library: ") + TTF_GetError());
            all.failed = true;
            return nullptr;
        }
        all.initialised = true;
    }
    const char* name = PathOf(face, bold);
    const auto path = Assets::Find(name, {".ttf"});
    TTF_Font* font = path ? TTF_OpenFont(path->string().c_str(), pixelSize) : nullptr;
    if (!font) {
        if (face == Face::Sans) {
            Log::Error(std::string("text: cannot open the font ") + name);
            all.failed = true;
            return nullptr;
        }
        Log::Warning(std::string("text: no font ") + name + "; the sans stands in");
    }
    all.open.emplace(key, OpenFont{std::unique_ptr<TTF_Font, FontCloser>(font), pixelSize});
    return font;
}

// The chosen face (the sans when it is missing) and, for what it lacks, the sans (which
// has Greek, Cyrillic, Arabic...) and then the fallback (Chinese, Japanese, Korean...).
struct FontPair {
    TTF_Font* primary = nullptr;
    TTF_Font* sans = nullptr;
    TTF_Font* fallback = nullptr;
};

FontPair FontsFor(const TextRaster::Style& style) {
    const int size = std::max(1, style.pixelSize);
    TTF_Font* sans = Open(Face::Sans, style.bold, size);
    if (!sans)
        return {};
    TTF_Font* display = style.face == TextFace::Display ? Open(Face::Display, style.bold, size) : nullptr;
    return {display ? display : sans, display ? sans : nullptr, Open(Face::Fallback, false, size)};
}

// The code point of the UTF-8 character of `length` bytes at `at` (U+FFFD if malformed).
char32_t CodePoint(std::string_view text, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    if (length == 1)
        return byte(0) < 0x80 ? byte(0) : 0xFFFD;
    char32_t value = byte(0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        value = (value << 6) | (byte(i) & 0x3F);
    return value;
}

struct Run {
    std::string text;
    TTF_Font* font;
};

std::size_t CharacterLength(std::string_view text, std::size_t at);
std::string TrimEnd(std::string line);

// The line cut into runs of characters drawn by the same font: the chosen face where it
// has the glyph, else the fallback where that has it.
std::vector<Run> RunsOf(const FontPair& fonts, std::string_view line) {
    std::vector<Run> runs;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t length = CharacterLength(line, at);
        const char32_t code = CodePoint(line, at, length);
        TTF_Font* font = fonts.primary;
        if (code > 0x7F && !TTF_GlyphIsProvided32(font, code)) {
            for (TTF_Font* other : {fonts.sans, fonts.fallback})
                if (other && TTF_GlyphIsProvided32(other, code)) {
                    font = other;
                    break;
                }
        }
        if (runs.empty() || runs.back().font != font)
            runs.push_back({{}, font});
        runs.back().text.append(line.substr(at, length));
        at += length;
    }
    return runs;
}

int WidthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

int WidthOf(const FontPair& fonts, std::string_view text) {
    int width = 0;
    for (const auto& run : RunsOf(fonts, text))
        width += WidthOf(run.font, run.text);
    return width;
}

// The line as it fits `maxWidth`: whole, or cut after the last character that leaves
// room for an ellipsis.
std::string Fitted(const FontPair& fonts, std::string line, int maxWidth) {
    if (maxWidth <= 0 || WidthOf(fonts, line) <= maxWidth)
        return line;
    static const std::string kEllipsis = "\u2026";
    std::vector<std::size_t> ends; // byte length after each character
    for (std::size_t at = 0; at < line.size();) {
        at += CharacterLength(line, at);
        ends.push_back(at);
    }
    for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
        std::string cut = TrimEnd(line.substr(0, *end)) + kEllipsis;
        if (WidthOf(fonts, cut) <= maxWidth)
            return cut;
    }
    return kEllipsis;
}

// Bytes of the character starting at `at` (a stray byte counts as one character).
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 1;
    std::size_t n = 1;
    while (n < length && at + n < text.size() && (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

std::string TrimEnd(std::string line) {
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

void BreakParagraph(const FontPair& font, std::string_view paragraph, int wrapWidth,
                    std::vector<std::string>& lines) {
    std::string current;
    std::size_t lastSpace = std::string::npos; // bytes of `current` up to and including its last space
    for (std::size_t at = 0; at < paragraph.size();) {
        const std::size_t length = CharacterLength(paragraph, at);
        const std::string_view character = paragraph.substr(at, length);
        at += length;
        const bool space = character == " ";
        if (wrapWidth <= 0 || current.empty() ||
            WidthOf(font, current + std::string(character)) <= wrapWidth) {
            current += character;
            if (space)
                lastSpace = current.size();
            continue;
        }
        if (space) { // the line ends here; the space goes with the break
            lines.push_back(TrimEnd(std::move(current)));
            current.clear();
            lastSpace = std::string::npos;
        } else if (lastSpace != std::string::npos) {
            lines.push_back(TrimEnd(current.substr(0, lastSpace)));
            current = current.substr(lastSpace) + std::string(character);
            lastSpace = std::string::npos;
        } else {
            lines.push_back(std::move(current));
            current = std::string(character);
        }
    }
    lines.push_back(std::move(current));
}

std::vector<std::string> BreakWith(const FontPair& font, std::string_view text, int wrapWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        BreakParagraph(font, text.substr(start, end == std::string_view::npos ? text.npos : end - start),
                       wrapWidth, lines);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Copies a rendered line's coverage into the block at (x, y), top row first.
void Blit(const SDL_Surface& line, engine::Image& block, int x, int y) {
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&line), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba)
        return;
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    auto target = block.pixels();
    for (int row = 0; row < rgba->h; ++row) {
        const int by = y + row;
        if (by < 0 || by >= block.height())
            continue;
        for (int column = 0; column < rgba->w; ++column) {
            const int bx = x + column;
            if (bx < 0 || bx >= block.width())
                continue;
            const std::uint8_t alpha = source[row * rgba->pitch + column * 4 + 3];
            std::uint8_t* texel = &target[(static_cast<std::size_t>(by) * block.width() + bx) * 4];
            if (alpha <= texel[3]) // overlapping lines keep the stronger coverage
                continue;
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = alpha;
        }
    }
}

} // namespace

std::vector<std::string> TextRaster::BreakLines(std::string_view text, const Style& style) {
    const FontPair fonts = FontsFor(style);
    if (!fonts.primary)
        return {};
    std::vector<std::string> lines = BreakWith(fonts, text, style.wrapWidth);
    for (auto& line : lines)
        line = Fitted(fonts, std::move(line), style.maxWidth);
    return lines;
}

int TextRaster::Width(std::string_view line, const Style& style) {
    const FontPair fonts = FontsFor(style);
    return fonts.primary ? WidthOf(fonts, line) : 0;
}

engine::Image TextRaster::Render(std::string_view text, const Style& style) {
    const FontPair fonts = FontsFor(style);
    if (!fonts.primary || text.empty())
        return {};
    const std::vector<std::string> lines = BreakLines(text, style);
    TTF_Font* font = fonts.primary;
    const int lineStep =
        std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing)));
    const int lineHeight = TTF_FontHeight(font);
    int width = 0;
    for (const auto& line : lines)
        width = std::max(width, WidthOf(fonts, line));
    const int height = lineStep * static_cast<int>(lines.size() - 1) + lineHeight;
    if (width <= 0 || height <= 0 || !engine::Image::IsAcceptableSize(width, height))
        return {};
    engine::Image block(width, height);
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        int x = (width - WidthOf(fonts, lines[i])) * ColumnOf(style.align) / 2;
        for (const auto& run : RunsOf(fonts, lines[i])) {
            SurfacePtr rendered(TTF_RenderUTF8_Blended(run.font, run.text.c_str(), white));
            if (!rendered)
                continue;
            // Runs of another face share the line's baseline.
            const int lift = TTF_FontAscent(font) - TTF_FontAscent(run.font);
            Blit(*rendered, block, x, lineStep * static_cast<int>(i) + lift);
            x += WidthOf(run.font, run.text);
        }
    }
    return block;
}

} // namespace engine::ui
