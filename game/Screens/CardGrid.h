#pragma once
// Where the picture cards of a list sit: rows of `columns` cards, centred, from the
// list's top edge down; and how high the list is for a number of cards. Layout units.

#include "engine/core/Math.h"

#include <cstddef>

struct CardGrid {
    int columns = 2;
    engine::Vec2 cellSize{480, 560};
    engine::Vec2 spacing{40, 48};
    float padding = 40;

    // The centre of card `index`, from the list's top centre (y up, so negative).
    engine::Vec2 CellCentre(std::size_t index) const {
        const auto perRow = static_cast<std::size_t>(columns);
        const auto column = static_cast<float>(index % perRow);
        const auto row = static_cast<float>(index / perRow);
        const float width =
            static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
        return {-width / 2 + cellSize.x / 2 + column * (cellSize.x + spacing.x),
                -padding - cellSize.y / 2 - row * (cellSize.y + spacing.y)};
    }
    float HeightFor(std::size_t count) const {
        const auto perRow = static_cast<std::size_t>(columns);
        const auto rows = (count + perRow - 1) / perRow;
        if (rows == 0)
            return 0;
        return 2 * padding + static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    }
};
