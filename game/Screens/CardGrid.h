#pragma once
// Where the picture cards of a list sit: rows of `columns` cards, centred, from the
// list's top edge down; and how high the list is for a number of cards. Layout units.
// On a list wider than the design width (a screen wider than 9:19.5), cards, gaps and
// margins grow together so the rows keep the page's margins.

#include "engine/core/Math.h"

#include <cstddef>

struct CardGrid {
    int columns = 2;
    engine::Vec2 cellSize{480, 560};
    engine::Vec2 spacing{40, 48};
    float padding = 40;
    // The width the sizes above are designed for, and the factor they are drawn at.
    float designWidth = 1080;
    float scale = 1;

    // Sets `scale` for a list `width` units wide (never below 1).
    void FitWidth(float width) { scale = width > designWidth ? width / designWidth : 1; }

    // The centre of card `index`, from the list's top centre (y up, so negative).
    engine::Vec2 CellCentre(std::size_t index) const {
        const auto perRow = static_cast<std::size_t>(columns);
        const auto column = static_cast<float>(index % perRow);
        const auto row = static_cast<float>(index / perRow);
        const engine::Vec2 cell = cellSize * scale, gap = spacing * scale;
        const float width = static_cast<float>(columns) * cell.x + static_cast<float>(columns - 1) * gap.x;
        return {-width / 2 + cell.x / 2 + column * (cell.x + gap.x),
                -padding * scale - cell.y / 2 - row * (cell.y + gap.y)};
    }
    float HeightFor(std::size_t count) const {
        const auto perRow = static_cast<std::size_t>(columns);
        const auto rows = (count + perRow - 1) / perRow;
        if (rows == 0)
            return 0;
        return scale * (2 * padding + static_cast<float>(rows) * cellSize.y +
                        static_cast<float>(rows - 1) * spacing.y);
    }
};
