#include "Frame/SCENE_ID.h"
#include "Procedures/Game.h"
#include "Shared/Endpoints.h"
#include "engine/core/AppName.h"
#include "engine/core/Memory.h"
#include "engine/core/Settings.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"

#include <iostream>

namespace {

int RunGame(int argc, char** argv) {
    engine::Memory::MapLargeBlocks();
    engine::AppName::Set(Endpoints::kAppName);
    engine::AppOptions options;
    options.title = "Jigsaw";
    options.appOptions = {"--server", "--ads"};
    std::string error;
    if (!options.Parse(argc, argv, error)) {
        std::cerr << "jigsaw: " << error << "\n"
                  << "usage: jigsaw [--headless] [--server URL] [--data DIR] [--screen WxH] [--frames N]\n"
                  << "              [--script FILE|-] [--log FILE] [--region XX]\n"
                  << "              [--ads FILE] [--safe-area TOP,BOTTOM]\n";
        return 2;
    }
    // The catalogue server's base address, over the build setting.
    if (auto server = options.appValues.find("--server"); server != options.appValues.end())
        engine::Settings::Set("server_url", server->second);
    // The simulated ad networks' settings, over the packaged ones.
    if (auto ads = options.appValues.find("--ads"); ads != options.appValues.end())
        engine::Settings::Set("ad_networks_file", ads->second);
    Game::Reset();
    return engine::Application::Run(options, [] {
        Game::Register();
        // The engine starts with the first scene.
        engine::SceneManager::LoadAsync(static_cast<int>(SCENE_ID::LAUNCHER));
    });
}

} // namespace

int main(int argc, char** argv) {
    return RunGame(argc, argv);
}

#ifdef __ANDROID__
// On a phone SDL's activity loads the game's library and calls this entry point.
extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char** argv) {
    return RunGame(argc, argv);
}
#endif
