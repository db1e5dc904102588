#include "Frame/SCENE_ID.h"
#include "Procedures/Game.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"

#include <iostream>

int main(int argc, char** argv) {
    engine::AppOptions options;
    std::string error;
    if (!options.Parse(argc, argv, error)) {
        std::cerr << "jigsaw: " << error << "\n"
                  << "usage: jigsaw [--headless] [--server URL] [--data DIR] [--screen WxH] [--frames N]\n"
                  << "              [--script FILE|-] [--log FILE] [--region XX]\n";
        return 2;
    }
    return engine::Application::Run(options, [] {
        Game::Register();
        // The engine starts with the first scene.
        engine::SceneManager::LoadAsync(static_cast<int>(SCENE_ID::LAUNCHER));
    });
}
