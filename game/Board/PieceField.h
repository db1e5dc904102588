#pragma once
// The piece picture's field, as the cut writes it (JigsawDraw.frag) and the board's pieces
// read it (Piece.frag, Outline.frag): the picture's alpha holds, for every texel, the
// signed distance in texels to the outline of the union of the even pieces (cells whose
// column + row, counted from the bottom left, is even): positive inside an even piece,
// negative inside an odd one, clamped to +-Range and stored as (128 + 127 f / Range) / 255.
// A piece's own distance is f (even) or -f (odd), within the diamond that reaches its four
// neighbours' centres and within the picture.

#include "Board/Int2.h"
#include "engine/image/Image.h"

#include <cstdint>

class PieceField {
public:
    // The field's range in texels for a cell of this size: 5 % of the cell's smaller side
    // (at least 1.5 texels), past the bevel's reach (3.5 %) and a lifted piece's shadow's
    // spread (5 %), and 2 texels more.
    static float Range(Int2 cell);
    static std::uint8_t Encode(float field, float range);
    // Whether piece `pos` (row 0 at the top) of a grid is even.
    static bool Even(Int2 pos, Int2 grid);
    // Piece `pos`'s own signed distance (texels, positive inside) at the centre of texel
    // (x, y) of the piece picture (row 0 at the top), and its coverage there.
    static float Inside(const engine::Image& piecePicture, Int2 pos, Int2 grid, int x, int y);
    // The same from a stored value (0..255, filtered or not) read at `point` (picture
    // pixels from the top left) of a piece picture of `size`.
    static float InsideAt(float stored, float x, float y, Int2 pos, Int2 grid, Int2 size);
    static float Coverage(const engine::Image& piecePicture, Int2 pos, Int2 grid, int x, int y);
    // `picture` with the field of square pieces (no tabs) of `grid` in its alpha.
    static engine::Image SquarePieces(const engine::Image& picture, Int2 grid);
};
