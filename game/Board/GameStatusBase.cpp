#include "Board/GameStatusBase.h"

#include "Board/JigsawCellGroup.h"
#include "Shared/Context.h"
#include "Storage/PlayerSingle.h"

#include "Board/BoardScene.h"
#include "Frame/EventMgr.h"
#include "Frame/ThreadMgr.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

void GameStatusBase::RequestChange() {
    ThreadMgr::Instance().callbacks.Enqueue(
        [] { EventMgr::Instance().Dispatch<>(EVENT_ID::CHANGE_GAME_STATUS); });
}

engine::Camera* GameStatusBase::MainCamera() {
    auto* object = engine::SceneObject::Find(BoardScene::kCamera);
    return object ? object->GetComponent<engine::Camera>() : nullptr;
}

float GameStatusBase::FrozenPercent(const Context& shared) {
    if (shared.cellGroups.empty())
        return 0;
    int frozen = 0;
    for (const auto& [index, group] : shared.cellGroups)
        if (group && group->freeze)
            ++frozen;
    return static_cast<float>(frozen) / static_cast<float>(shared.cellGroups.size()) * 100.0f;
}

void GameStatusBase::StoreProgress(const Context& shared) {
    auto played = PlayerSingle::GetPlayed(shared.currentImgID);
    if (!played)
        return;
    played->progress = FrozenPercent(shared);
    PlayerSingle::SetPlayed(shared.currentImgID, *played);
}
