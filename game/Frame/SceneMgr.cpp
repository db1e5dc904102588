/*
 * Starts scene loads by index, activating them at once or holding them. A held load is handed back
 * so the caller can later enter or cancel it; both calls ignore null.
 */
#include "Frame/SceneMgr.h"

namespace {
std::shared_ptr<engine::SceneLoad> Start(SCENE_ID id, SceneMgr::Completed onCompleted, bool activate) {
    auto operation = engine::SceneManager::LoadAsync(static_cast<int>(id));
    operation->allowSceneActivation = activate;
    if (onCompleted)
        operation->OnCompleted(std::move(onCompleted));
    return operation;
}
} // namespace

void SceneMgr::AutoLoadScene(SCENE_ID id, Completed onCompleted) {
    // The handle is dropped, so a load started here cannot be cancelled through this class.
    Start(id, std::move(onCompleted), true);
}

std::shared_ptr<engine::SceneLoad> SceneMgr::LoadScene(SCENE_ID id, Completed onCompleted) {
    return Start(id, std::move(onCompleted), false);
}

void SceneMgr::EnterScene(const std::shared_ptr<engine::SceneLoad>& operation) {
    if (operation)
        operation->allowSceneActivation = true;
}

void SceneMgr::CancelScene(const std::shared_ptr<engine::SceneLoad>& operation) {
    if (operation)
        engine::SceneManager::Cancel(operation);
}
