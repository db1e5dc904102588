#pragma once
// Where one piece lies in the cut: its column and row, the grid, the cell size in pixels
// and the picture size in pixels. A plain value, copied freely.

#include "Board/Int2.h"

struct JigsawCellInfo {
    Int2 pos;         // (px, py): column from the left, row from the top
    Int2 number;      // (nx, ny): columns and rows of the grid
    Int2 cellSize;    // (cw, ch) = (W / nx, H / ny), remainders dropped
    Int2 textureSize; // (W, H) of the picture
    constexpr bool operator==(const JigsawCellInfo&) const = default;
};
