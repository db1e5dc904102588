#pragma once
// Names of the game scene's objects that the board looks up; the views build the scene
// under these names.

#include "engine/core/Math.h"

class BoardScene {
public:
    static constexpr const char* kCamera = "Main Camera";
    // A band of light over the board's area (inactive until a puzzle is finished): its
    // texture's offset moves the band across.
    static constexpr const char* kRoot = "Root";
    // The board's area ("Root/Background"), an opaque quad of this colour.
    static constexpr const char* kBackground = "Root/Background";
    static constexpr engine::Color kBoardColor{0.24f, 0.26f, 0.31f, 1};
    static constexpr const char* kSweep = "Sweep"; // under kRoot
};
