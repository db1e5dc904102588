#pragma once

#include <cstdint>

// Scene identifiers: the value is the scene's index in the application's scene list.
enum class SCENE_ID : std::int32_t {
    LAUNCHER = 0,
    LOADING = 1,
    HOME = 2,
    GAME = 3,
    TRANSITION = 4,
};
