#pragma once

// Registers the templates of the game's pages and dialogs with the engine's resources,
// once at start-up before the first scene.
class Views {
public:
    static void RegisterTemplates();
};
