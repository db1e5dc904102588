#include "Catalogue/CatalogueAutomation.h"
#include "Frame/Automation.h"
#include "Frame/SCENE_ID.h"
#include "UI/UIManagement.h"
#include "Views/Scenes.h"
#include "Views/Views.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"

#include <iostream>

namespace {

int RunGame(int argc, char** argv) {
    engine::AppOptions options;
    std::string error;
    if (!options.Parse(argc, argv, error)) {
        std::cerr << "jigsaw: " << error << "\n"
                  << "usage: jigsaw [--headless] [--server URL] [--data DIR] [--screen WxH] [--frames N]\n"
                  << "              [--script FILE|-] [--log FILE] [--safe-area TOP,BOTTOM]\n";
        return 2;
    }
    return engine::Application::Run(options, [] {
        Views::RegisterTemplates();
        Scenes::Register();
        Automation::Register();
        CatalogueAutomation::Register();
        // The back key: the dialog in front goes back; when none can, the game leaves.
        engine::Application::SetBackHandler([] {
            if (!UIManagement::Instance().Back())
                engine::Application::Quit(0);
        });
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
