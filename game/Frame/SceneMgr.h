#pragma once
// Scene loading by identifier, in single mode.

#include "Frame/SCENE_ID.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>

class SceneMgr {
public:
    using Completed = std::function<void(engine::SceneLoad&)>;
    // Loads and activates as soon as loaded; `onCompleted` runs after activation.
    static void AutoLoadScene(SCENE_ID id, Completed onCompleted);
    // Loads with activation held (progress stops at 0.9) until EnterScene.
    static std::shared_ptr<engine::SceneLoad> LoadScene(SCENE_ID id, Completed onCompleted);
    static void EnterScene(const std::shared_ptr<engine::SceneLoad>& operation);
    // Gives up a held load: its scene never activates.
    static void CancelScene(const std::shared_ptr<engine::SceneLoad>& operation);
};
