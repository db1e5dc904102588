#pragma once

#include "engine/core/NameTable.h"

#include <cstdint>
#include <string>

// UI layers. NONE and FIXED share 0: every operation treats 0 as the fixed layer.
enum class DIALOG_LAYER_TYPE : std::int32_t {
    NONE = 0,
    FIXED = 0,
    NORMAL = 1,
    DYNAMIC = 2,
    POP_UP = 3,
    GUIDE = 4,
};

// 0 is named FIXED; "NONE" reads as the same value.
inline constexpr auto kDialogLayerNames =
    engine::NameTable<DIALOG_LAYER_TYPE>::Of({{DIALOG_LAYER_TYPE::FIXED, "FIXED"},
                                              {DIALOG_LAYER_TYPE::NORMAL, "NORMAL"},
                                              {DIALOG_LAYER_TYPE::DYNAMIC, "DYNAMIC"},
                                              {DIALOG_LAYER_TYPE::POP_UP, "POP_UP"},
                                              {DIALOG_LAYER_TYPE::GUIDE, "GUIDE"},
                                              {DIALOG_LAYER_TYPE::NONE, "NONE"}},
                                             "FIXED");

inline std::string ToString(DIALOG_LAYER_TYPE layer) {
    return std::string(kDialogLayerNames.Name(layer));
}
