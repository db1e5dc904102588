/*
 * Starts sound with the player's saved setting, then the dialog manager, and leaves the move to
 * the resource check to the loading scene's callback, not OnEnter.
 */
#include "Procedures/GPLauncher.h"

#include "Audio/AudioMgr.h"
#include "Frame/GameProcedure.h"
#include "Frame/SceneMgr.h"
#include "Storage/Local.h"
#include "UI/UIManagement.h"

void GPLauncher::OnEnter() {
    AudioMgr::Instance().Initialize();
    AudioMgr::Instance().SoundMute(Local::audio());
    AudioMgr::Instance().SoundVolume(1.0f);
    UIManagement::Instance().Initialize();
    SceneMgr::AutoLoadScene(SCENE_ID::LOADING, [](engine::SceneLoad&) {
        GameProcedure::Instance().ChangedProcedure(GP_TYPE::CHECK_RESOURCES);
    });
}
