/*
 * Converts between signed distances in texels and the alpha byte that stores them. Encode and
 * InsideAt must agree on Range and Even, or an outline is read back at the wrong distance or with
 * inside and outside swapped. Coverage builds on Inside, which reads one texel and leaves the
 * geometry to InsideAt; SquarePieces writes the same kind of field for pieces without tabs.
 */
#include "Board/PieceField.h"

#include <algorithm>
#include <cmath>

float PieceField::Range(Int2 cell) {
    const float side = static_cast<float>(std::min(cell.x, cell.y));
    // A 100 x 80 cell gives max(1.5, 4) + 2 = 6; for sides under 30 the floor holds and the range
    // stays 3.5.
    return std::max(1.5f, 0.05f * side) + 2.0f;
}

std::uint8_t PieceField::Encode(float field, float range) {
    const float unit = std::clamp(field / range, -1.0f, 1.0f);
    return static_cast<std::uint8_t>(std::lround(128.0f + 127.0f * unit));
}

bool PieceField::Even(Int2 pos, Int2 grid) {
    // In a 6 x 4 grid the top left piece gives 0 + 3, so it is odd.
    return (pos.x + (grid.y - 1 - pos.y)) % 2 == 0;
}

float PieceField::Inside(const engine::Image& piecePicture, Int2 pos, Int2 grid, int x, int y) {
    const int w = piecePicture.width(), h = piecePicture.height();
    // Only the read is clamped: a texel outside the picture keeps its true x and y and so gets a
    // negative border distance.
    const auto stored = piecePicture.GetPixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)).a;
    return InsideAt(stored, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, pos, grid, {w, h});
}

float PieceField::InsideAt(float stored, float x, float y, Int2 pos, Int2 grid, Int2 size) {
    const Int2 cell{size.x / std::max(grid.x, 1), size.y / std::max(grid.y, 1)};
    const float cw = static_cast<float>(cell.x), ch = static_cast<float>(cell.y);
    const float field = (stored - 128.0f) / 127.0f * Range(cell);
    const float own = Even(pos, grid) ? field : -field;
    const float ax = (x - (static_cast<float>(pos.x) + 0.5f) * cw) / cw;
    const float ay = (y - (static_cast<float>(pos.y) + 0.5f) * ch) / ch;
    // Diagonal neighbours share this piece's parity, so the field alone would count them as
    // inside; the diamond falls to 0 where |ax| + |ay| = 1 and cuts them off.
    const float diamond = (1.0f - std::abs(ax) - std::abs(ay)) * 0.7071f * std::min(cw, ch);
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    const float border = std::min(std::min(x, w - x), std::min(y, h - y));
    return std::min(std::min(own, diamond), border);
}

float PieceField::Coverage(const engine::Image& piecePicture, Int2 pos, Int2 grid, int x, int y) {
    return std::clamp(Inside(piecePicture, pos, grid, x, y) + 0.5f, 0.0f, 1.0f);
}

engine::Image PieceField::SquarePieces(const engine::Image& picture, Int2 grid) {
    engine::Image out = picture;
    const int w = picture.width(), h = picture.height();
    const Int2 cell{w / std::max(grid.x, 1), h / std::max(grid.y, 1)};
    const float range = Range(cell);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Texels left over by the division belong to the last column or row.
            const Int2 pos{std::min(x / cell.x, grid.x - 1), std::min(y / cell.y, grid.y - 1)};
            // Distance inside the cell, to its nearest side.
            const float px = static_cast<float>(x - pos.x * cell.x) + 0.5f;
            const float py = static_cast<float>(y - pos.y * cell.y) + 0.5f;
            const float inside = std::min(std::min(px, static_cast<float>(cell.x) - px),
                                          std::min(py, static_cast<float>(cell.y) - py));
            engine::Color32 colour = picture.GetPixel(x, y);
            colour.a = Encode(Even(pos, grid) ? inside : -inside, range);
            out.SetPixel(x, y, colour);
        }
    return out;
}
