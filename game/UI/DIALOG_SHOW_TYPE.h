#pragma once

#include <cstdint>

// What a layer does with its previous dialog when a new one is shown.
enum class DIALOG_SHOW_TYPE : std::uint8_t {
    CLOSE_PREVIOUS = 0,
    HIDE_PREVIOUS = 1,
    SHOW_PREVIOUS = 2,
};
