#pragma once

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

inline std::string ToString(DIALOG_LAYER_TYPE layer) {
    switch (layer) {
    case DIALOG_LAYER_TYPE::FIXED:
        return "FIXED";
    case DIALOG_LAYER_TYPE::NORMAL:
        return "NORMAL";
    case DIALOG_LAYER_TYPE::DYNAMIC:
        return "DYNAMIC";
    case DIALOG_LAYER_TYPE::POP_UP:
        return "POP_UP";
    case DIALOG_LAYER_TYPE::GUIDE:
        return "GUIDE";
    }
    return "FIXED";
}
