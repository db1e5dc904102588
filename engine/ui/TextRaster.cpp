#include "engine/ui/TextRaster.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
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

// The open fonts by (bold, pixel size). Closed before the font library shuts down.
struct Fonts {
    std::map<std::pair<bool, int>, std::unique_ptr<TTF_Font, FontCloser>> open;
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

TTF_Font* FontFor(bool bold, int pixelSize) {
    Fonts& all = fonts();
    const auto key = std::pair{bold, pixelSize};
    if (const auto found = all.open.find(key); found != all.open.end())
        return found->second.get();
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
    const auto path = Assets::Find(bold ? "fonts/DejaVuSans-Bold" : "fonts/DejaVuSans", {".ttf"});
    TTF_Font* font = path ? TTF_OpenFont(path->string().c_str(), pixelSize) : nullptr;
    if (!font) {
        Log::Error(std::string("text: cannot open the font ") + (bold ? "DejaVuSans-Bold" : "DejaVuSans"));
        all.failed = true;
        return nullptr;
    }
    all.open.emplace(key, font);
    return font;
}

int WidthOf(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0)
        return 0;
    return w;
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

void BreakParagraph(TTF_Font* font, std::string_view paragraph, int wrapWidth,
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

std::vector<std::string> BreakWith(TTF_Font* font, std::string_view text, int wrapWidth) {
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
    TTF_Font* font = FontFor(style.bold, std::max(1, style.pixelSize));
    return font ? BreakWith(font, text, style.wrapWidth) : std::vector<std::string>{};
}

engine::Image TextRaster::Render(std::string_view text, const Style& style) {
    TTF_Font* font = FontFor(style.bold, std::max(1, style.pixelSize));
    if (!font || text.empty())
        return {};
    const std::vector<std::string> lines = BreakWith(font, text, style.wrapWidth);
    const int lineStep =
        std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing)));
    const int lineHeight = TTF_FontHeight(font);
    int width = 0;
    for (const auto& line : lines)
        width = std::max(width, WidthOf(font, line));
    const int height = lineStep * static_cast<int>(lines.size() - 1) + lineHeight;
    if (width <= 0 || height <= 0 || !engine::Image::IsAcceptableSize(width, height))
        return {};
    engine::Image block(width, height);
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        SurfacePtr rendered(TTF_RenderUTF8_Blended(font, lines[i].c_str(), white));
        if (!rendered)
            continue;
        const int x = (width - rendered->w) * ColumnOf(style.align) / 2;
        Blit(*rendered, block, x, lineStep * static_cast<int>(i));
    }
    return block;
}

} // namespace engine::ui
