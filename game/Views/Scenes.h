#pragma once

// The application's scenes, built by code and registered under their SCENE_ID.
class Scenes {
public:
    static void Register();
};
