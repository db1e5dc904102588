#pragma once
// Where a text block sits in its rectangle; lines are also aligned left, centred or right
// within the block by the same value.

namespace engine::ui {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// 0 left, 1 centre, 2 right; and 0 top, 1 middle, 2 bottom.
constexpr int ColumnOf(TextAlign align) {
    return static_cast<int>(align) % 3;
}
constexpr int RowOf(TextAlign align) {
    return static_cast<int>(align) / 3;
}

// The typeface: the plain sans for body text, or the rounded display face for titles
// and numbers.
enum class TextFace { Sans, Display };

} // namespace engine::ui
