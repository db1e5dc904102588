#pragma once
// Names of the game scene's objects that the board looks up; the views build the scene
// under these names.

class BoardScene {
public:
    static constexpr const char* kCamera = "Main Camera";
};
