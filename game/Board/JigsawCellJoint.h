#pragma once
// The four sides of one piece, in the order top, right, bottom, left. A side's shape is
// 0 for a flat border side or 1..3 for one of the tab shapes; its flag says whether the
// piece carries the tab's blank (true) or the tab itself (false). Neighbours share the
// shape of their common side and carry opposite flags, so one's tab fills the other's
// blank.

#include <array>
#include <cstdint>

struct JigsawCellJoint {
    static constexpr int kTop = 0;
    static constexpr int kRight = 1;
    static constexpr int kBottom = 2;
    static constexpr int kLeft = 3;

    std::array<std::int32_t, 4> joints{};
    std::array<bool, 4> inverts{};
    constexpr bool operator==(const JigsawCellJoint&) const = default;
};
