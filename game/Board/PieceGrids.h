#pragma once
// The seven piece grids a picture can be cut into: piece count -> columns x rows.

#include <array>
#include <optional>
#include <utility>

struct PieceGrid {
    int pieces;
    int columns;
    int rows;
};

inline constexpr std::array<PieceGrid, 7> kPieceGrids{
    {{24, 6, 4}, {35, 7, 5}, {70, 10, 7}, {140, 14, 10}, {280, 20, 14}, {630, 30, 21}, {1200, 40, 30}}};

// The grid of a piece count, or nothing for a count outside the table.
inline std::optional<PieceGrid> GridOf(int pieces) {
    for (const auto& grid : kPieceGrids)
        if (grid.pieces == pieces)
            return grid;
    return std::nullopt;
}
