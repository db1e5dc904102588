#pragma once

#include <cstdint>
#include <string>

// Procedure identifiers.
enum class GP_TYPE : std::int32_t {
    NONE = 0,
    LAUNCHER = 1,
    CHECK_RESOURCES = 2,
    HOME = 3,
    TRANSITION = 4,
    GAME = 5,
};

inline std::string ToString(GP_TYPE type) {
    switch (type) {
    case GP_TYPE::LAUNCHER:
        return "LAUNCHER";
    case GP_TYPE::CHECK_RESOURCES:
        return "CHECK_RESOURCES";
    case GP_TYPE::HOME:
        return "HOME";
    case GP_TYPE::TRANSITION:
        return "TRANSITION";
    case GP_TYPE::GAME:
        return "GAME";
    default:
        return "NONE";
    }
}
