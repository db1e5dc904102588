/*
 * Registers the templates and then a builder for each scene, keyed by the numeric value of its
 * SCENE_ID. Registering a scene only stores its builder. The Launcher builder also creates the
 * service objects that must outlast its scene.
 */
#include "Views/Scenes.h"

#include "Ads/AdsManagement.h"
#include "Frame/Launcher.h"
#include "Frame/SCENE_ID.h"
#include "Services/FirebaseManagement.h"
#include "Services/FlurryManagement.h"
#include "Views/CellTemplates.h"
#include "Views/CompletePageTemplate.h"
#include "Views/DrawTemplate.h"
#include "Views/ExchangeTemplate.h"
#include "Views/GamePageTemplate.h"
#include "Views/GameScene.h"
#include "Views/TransitionScene.h"
#include "engine/scene/Scene.h"

namespace {

void Add(SCENE_ID id, const char* name, engine::SceneManager::Builder builder) {
    engine::SceneManager::Register(static_cast<int>(id), name, std::move(builder));
}

} // namespace

void Scenes::Register() {
    CellTemplates::Register();
    DrawTemplate::Register();
    ExchangeTemplate::Register();
    GamePageTemplate::Register();
    CompletePageTemplate::Register();
    // The objects below are created when this builder runs, not during Register.
    Add(SCENE_ID::LAUNCHER, "Launcher", [] {
        auto launcher = engine::SceneObject::Create("Launcher");
        launcher->AddComponent<Launcher>();
        // The outside services start with the first scene and live for the whole run.
        auto firebase = engine::SceneObject::Create("FirebaseManagement");
        firebase->AddComponent<FirebaseManagement>();
        // Without this the object would go away with the launcher scene when the next one loads.
        firebase->DontDestroyOnLoad();
        auto flurry = engine::SceneObject::Create("FlurryManagement");
        flurry->AddComponent<FlurryManagement>();
        flurry->DontDestroyOnLoad();
        // The ads host lives for the whole run.
        AdsManagement::Create();
    });
    // Loading and Home have builders that create nothing, but registering them still ties their
    // ids to names.
    Add(SCENE_ID::LOADING, "Loading", [] {});
    Add(SCENE_ID::HOME, "Home", [] {});
    Add(SCENE_ID::GAME, "Game", GameScene::Build);
    Add(SCENE_ID::TRANSITION, "Transition", TransitionScene::Build);
}
