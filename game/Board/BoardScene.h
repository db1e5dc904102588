#pragma once
// Names of the game scene's objects that the board looks up; the views build the scene
// under these names.

class BoardScene {
public:
    static constexpr const char* kCamera = "Main Camera";
    // A band of light over the board's area (inactive until a puzzle is finished): its
    // texture's offset moves the band across.
    static constexpr const char* kRoot = "Root";
    static constexpr const char* kSweep = "Sweep"; // under kRoot
};
