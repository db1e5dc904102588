#pragma once
// A pair of 32-bit signed integers: grid positions, grid sizes and pixel sizes of the
// cut, which are whole numbers by construction.

#include <cstdint>

struct Int2 {
    std::int32_t x = 0;
    std::int32_t y = 0;
    constexpr bool operator==(const Int2&) const = default;
};
