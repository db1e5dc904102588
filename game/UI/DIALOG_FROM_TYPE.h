#pragma once

#include <cstdint>

// Where a dialog was opened from.
enum class DIALOG_FROM_TYPE : std::uint8_t {
    NONE = 0,
    HOME = 1,
};
