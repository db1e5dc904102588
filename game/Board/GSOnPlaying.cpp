#include "Board/GSOnPlaying.h"

#include "Audio/AudioMgr.h"
#include "Board/GSComplete.h"
#include "Board/GameStatus.h"
#include "Board/JigsawCellGroup.h"
#include "Board/LinkSearch.h"
#include "Board/UIDragItem.h"
#include "Frame/EventMgr.h"
#include "Shared/Context.h"
#include "Storage/PlayerSingle.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Physics.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {

using GroupRef = engine::Ref<JigsawCellGroup>;
using ItemRef = engine::Ref<UIDragItem>;

JigsawCellGroup* GroupOfMesh(engine::SceneObject& mesh) {
    engine::Transform* piece = mesh.transform().parent();
    engine::Transform* group = piece ? piece->parent() : nullptr;
    return group ? group->sceneObject().GetComponent<JigsawCellGroup>() : nullptr;
}

} // namespace

GSOnPlaying::GSOnPlaying(std::shared_ptr<Context> shared) : GameStatusBase(std::move(shared)) {
    cellGroups.clear();
    deep = -6;
    if (auto* root = engine::SceneObject::Find("Root"); root && root->transform().childCount() > 2)
        pictOver = root->transform().GetChild(2).sceneObject().ref();
    if (auto* picture = pictOver.get())
        picture->SetActive(false);
    StackLooseGroups();
    RegisterHandlers();
}

void GSOnPlaying::StackLooseGroups() {
    // Groups the restore left loose on the board join the stack in the order they lie,
    // the backmost first, so they keep it and never share the depth of placed ones.
    for (const auto& [index, group] : context->cellGroups)
        if (const JigsawCellGroup* g = group.get(); g && !g->freeze && !g->cells.empty() && !g->IsOffBoard())
            cellGroups.push_back(group);
    std::stable_sort(cellGroups.begin(), cellGroups.end(), [](const GroupRef& a, const GroupRef& b) {
        return a->transform().localPosition().z > b->transform().localPosition().z;
    });
    Restack();
}

void GSOnPlaying::RegisterHandlers() {
    // A game left early keeps some of its handlers registered; they must not stand in
    // for this state's (the bus keeps the first handler of each shape).
    UnregisterHandlers();
    auto& events = EventMgr::Instance();
    events.Rsgister(EVENT_ID::MOUSE_DOWN, Guard(std::function<void()>([this] { MouseDown(); })));
    events.Rsgister(EVENT_ID::MOUSE_DRAG, Guard(std::function<void()>([this] { MouseDrag(); })));
    events.Rsgister(EVENT_ID::MOUSE_UP, Guard(std::function<void()>([this] { MouseUp(); })));
    events.Rsgister(EVENT_ID::DARG,
                    Guard(std::function<void(GroupRef)>([this](GroupRef group) { Darg(group); })));
    events.Rsgister(EVENT_ID::POINTER_ENTER, Guard(std::function<void()>([this] { Enter(); })));
    events.Rsgister(EVENT_ID::PICT_OVER, Guard(std::function<void(bool)>([this](bool show) { Over(show); })));
    events.Rsgister(EVENT_ID::CHECK_GAME_PASS,
                    GuardRequest(std::function<bool()>([this] { return CheckGameOver(); }), false));
}

void GSOnPlaying::UnregisterHandlers() {
    auto& events = EventMgr::Instance();
    for (EVENT_ID id : {EVENT_ID::MOUSE_DOWN, EVENT_ID::MOUSE_DRAG, EVENT_ID::MOUSE_UP, EVENT_ID::DARG,
                        EVENT_ID::POINTER_ENTER, EVENT_ID::PICT_OVER, EVENT_ID::CHECK_GAME_PASS})
        events.UnRsgister(id);
}

engine::Vec2 GSOnPlaying::PointerUp() {
    const engine::Vec2 pointer = engine::Input::pointerPosition();
    const engine::Camera* camera = MainCamera();
    const float height = camera ? static_cast<float>(camera->targetHeight()) : 0.0f;
    return {pointer.x, height - pointer.y};
}

bool GSOnPlaying::IsPointerOverUi() {
    return engine::ui::EventSystem::IsPointerOverUi();
}

void GSOnPlaying::MouseDown() {
    if (!engine::Input::GetPointerDown() || IsPointerOverUi())
        return;
    tempItem.reset();
    const engine::Camera* camera = MainCamera();
    if (!camera)
        return;
    const auto hit = engine::Physics::RayCast(*camera, engine::Input::pointerPosition());
    engine::SceneObject* object = hit ? hit->sceneObject.get() : nullptr;
    if (!object)
        return;
    if (object->name().find("Draw") != std::string::npos) {
        PressPiece(*object, *camera);
        return;
    }
    // The board background: a camera pan, one world unit per pixel.
    const engine::Vec3 position = camera->transform().position();
    vec2 = engine::Vec2{position.x, position.y} - PointerUp();
    isDragCamera = true;
}

void GSOnPlaying::PressPiece(engine::SceneObject& hitObject, const engine::Camera& camera) {
    JigsawCellGroup* group = GroupOfMesh(hitObject);
    if (!group)
        return;
    mousePosBak = engine::Input::pointerPosition();
    isRotateOperator = true;
    const engine::Vec3 grabbed =
        camera.ScreenPointToRay(engine::Input::pointerPosition()).GetPoint(kGrabDistance);
    mousePos = group->transform().position() - grabbed;
    if (group->freeze) {
        curGroup.reset();
        return;
    }
    curGroup = group->ref<JigsawCellGroup>();
    SortGroupsUp();
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_JIGSAW_UP);
}

void GSOnPlaying::MouseDrag() {
    if (!engine::Input::GetPointer())
        return;
    if (auto* group = curGroup.get()) {
        const engine::Camera* camera = MainCamera();
        if (!camera || IsPointerOverUi())
            return;
        const engine::Vec3 world = camera->ScreenToWorld(
            {engine::Input::pointerPosition().x, engine::Input::pointerPosition().y, 0});
        group->transform().SetLocalPosition({engine::Clamp(world.x + mousePos.x, left, right),
                                             engine::Clamp(world.y + mousePos.y, bottom, top),
                                             static_cast<float>(deep - 2)});
        return;
    }
    if (auto* item = tempItem.get())
        DragItemInTray(*item);
}

void GSOnPlaying::DragItemInTray(UIDragItem& item) {
    auto& events = EventMgr::Instance();
    const ItemRef itemRef = item.ref<UIDragItem>();
    if (IsPointerOverUi()) {
        auto& rect = engine::ui::RectTransform::Of(item.sceneObject());
        engine::Transform* parent = item.transform().parent();
        engine::Vec2 local;
        if (parent && engine::ui::RectTransform::Of(parent->sceneObject())
                          .ScreenPointToLocal(engine::Input::pointerPosition(), local)) {
            const engine::Vec3 was = item.transform().localPosition();
            item.transform().SetLocalPosition({local.x, local.y, was.z});
        }
        item.index = UIDragItem::SlotAt(rect.anchoredPosition().x);
        item.isMove = false;
        events.Dispatch<ItemRef>(EVENT_ID::UPDATE_ENTER_SCROLLVIEW, itemRef);
        events.Dispatch<>(EVENT_ID::UPDATE_SCROLLVIEW);
        return;
    }
    events.Dispatch<ItemRef>(EVENT_ID::UPDATE_EXIT_SCROLLVIEW, itemRef);
    events.Dispatch<>(EVENT_ID::UPDATE_SCROLLVIEW);
    // Back on the board, with the grab offset it had before, on top.
    curGroup = item.cellGroup2;
    SortGroupsUp();
    engine::SceneObject::Destroy(&item.sceneObject());
    tempItem.reset();
}

void GSOnPlaying::MouseUp() {
    if (!engine::Input::GetPointerUp())
        return;
    if (auto* group = curGroup.get()) {
        DropGroup(*group);
        return;
    }
    if (auto* item = tempItem.get())
        DropItem(*item);
}

void GSOnPlaying::DropGroup(JigsawCellGroup& group) {
    // The drop is decided on the group lying; it settles visibly afterwards.
    const float lifted = group.lift();
    group.SetLift(0);
    group.Rebound(context->nx, context->px, context->ny, context->py);
    // Dropped over a button or the tray: the group stays in hand for the next drag.
    if (IsPointerOverUi()) {
        group.SetLift(lifted);
        return;
    }
    // The bounce-back put it at the stack's back depth: it goes down on top, where it
    // was drawn while dragged, so that the next press takes what the player sees.
    Settle(group);
    RotationCell();
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_JIGSAW_DOWN);
    group.UpdateCellPos();
    // Every piece of the group is saved where it ends up. A snap or a link saves the
    // pieces itself, in the same order, so they are written once, not twice.
    const JigsawCell* first = group.FirstCell();
    const engine::Vec3 position = group.transform().localPosition();
    const engine::Vec3 offset =
        first ? first->rightPos - engine::Vec3{position.x, position.y, 0} : engine::Vec3{};
    // A turned group is not in its place, however close it lies.
    if (first && group.Turn() == 0 && offset.Length() < context->dockValue) {
        engine::Log::Debug("<color=#RRAA00> Right </color>");
        group.SetToRightPosition(offset, context->currentImgID);
        group.Settle(lifted);
        curGroup.reset();
        mousePos = {};
        // The figure the own-puzzles page shows goes with the positions (only a snap
        // changes it), so a game that is killed shows what was saved.
        StoreProgress(*context);
        CheckGameOver();
        return;
    }
    engine::Log::Debug("<color=#FFFF00> LinkCell </color>");
    group.UpdateCellPos();
    const engine::Ref<JigsawCellGroup> dropped = curGroup;
    LinkCell(ReleaseCompletion());
    if (auto* still = dropped.get(); still && !still->freeze)
        still->SaveCells(context->currentImgID);
    // The pieces settle where they ended up: in their own group, or in the one they
    // joined.
    JigsawCellGroup* settling = dropped.get();
    if (!settling || settling->cells.empty())
        settling = joinedGroup.get();
    if (settling)
        settling->Settle(lifted);
    joinedGroup.reset();
    mousePos = {};
    curGroup.reset();
}

void GSOnPlaying::DropItem(UIDragItem& item) {
    // Every piece of the group goes back to the tray, so none keeps a board position.
    if (const auto* group = item.cellGroup2.get()) {
        std::vector<JigsawProgress> forget;
        forget.reserve(group->cells.size() + 1);
        forget.push_back({group->index, {PlayerSingle::RemovedX, PlayerSingle::RemovedX, 0}});
        for (const auto& cell : group->cells)
            if (const JigsawCell* piece = cell.get(); piece && piece->index != group->index)
                forget.push_back({piece->index, {PlayerSingle::RemovedX, PlayerSingle::RemovedX, 0}});
        PlayerSingle::SetPlayedProgress(context->currentImgID, forget);
        // Back in the tray the pieces keep the turn they had on the board.
        if (context->isRotation)
            StoreTurns(*context);
    }
    auto& rect = engine::ui::RectTransform::Of(item.sceneObject());
    item.index = UIDragItem::SlotAt(rect.anchoredPosition().x);
    item.currentPos = UIDragItem::SlotCentre(item.index);
    item.isMove = true;
    const ItemRef itemRef = item.ref<UIDragItem>();
    EventMgr::Instance().Dispatch<ItemRef>(EVENT_ID::UPDATE_ENTER_SCROLLVIEW, itemRef);
    EventMgr::Instance().Dispatch<>(EVENT_ID::UPDATE_SCROLLVIEW);
    engine::TweenManager::MoveAnchored(rect, item.currentPos, kItemSeconds);
    tempItem.reset();
}

std::function<void()> GSOnPlaying::ReleaseCompletion() {
    return Guard(std::function<void()>([this] {
        SortgroupsDown();
        mousePos = {};
        curGroup.reset();
    }));
}

void GSOnPlaying::RotateOnTap(float limit) {
    JigsawCellGroup* group = curGroup.get();
    if (!isRotateOperator || !group || (engine::Input::pointerPosition() - mousePosBak).Length() > limit)
        return;
    isRotateOperator = false;
    // The group turns about the point pressed, so the piece under the finger stays there.
    engine::Vec3 pivot = group->transform().position();
    if (const engine::Camera* camera = MainCamera())
        pivot = camera->ScreenPointToRay(engine::Input::pointerPosition()).GetPoint(kGrabDistance);
    const engine::Vec3 position = group->transform().localPosition();
    const engine::Vec3 arm = JigsawCellGroup::Turned(position - pivot, 1);
    group->transform().SetLocalPosition({pivot.x + arm.x, pivot.y + arm.y, position.z});
    group->SetTurn(group->Turn() + 1);
}

JigsawCellGroup* GSOnPlaying::LinkDropped() {
    JigsawCellGroup* group = curGroup.get();
    if (!group)
        return nullptr;
    JigsawCellGroup* joined =
        LinkSearch::LinkAll(*context, *group, context->dockValue, {true, context->currentImgID});
    // The joined pieces are what the player just put down: they lie on top.
    if (joined)
        Raise(*joined);
    joinedGroup = joined ? joined->ref<JigsawCellGroup>() : engine::Ref<JigsawCellGroup>{};
    return joined;
}

void GSOnPlaying::LinkCell(std::function<void()>) {
    if (LinkDropped())
        CheckGameOver();
}

bool GSOnPlaying::CheckGameOver() {
    const bool open = std::any_of(context->cellGroups.begin(), context->cellGroups.end(),
                                  [](const auto& entry) { return entry.second && !entry.second->freeze; });
    if (open) {
        EventMgr::Instance().Dispatch<>(EVENT_ID::SHOW_EDGES);
        return false;
    }
    RequestChange();
    return true;
}

void GSOnPlaying::Handle(GameStatus& status, std::shared_ptr<Context> shared) {
    UnregisterHandlers();
    StoreProgress(*context);
    engine::Log::Debug("Handle");
    status.state = std::make_shared<GSComplete>(std::move(shared));
}

void GSOnPlaying::Darg(GroupRef groupRef) {
    JigsawCellGroup* group = groupRef.get();
    if (!group || group->freeze)
        return;
    curGroup = groupRef;
    mousePos = {};
    SortGroupsUp();
}

void GSOnPlaying::Enter() {
    JigsawCellGroup* group = curGroup.get();
    if (!group || group->freeze)
        return;
    group->SetLift(0);
    group->transform().SetLocalPosition(JigsawCellGroup::kInTray);
    const auto items = EventMgr::Instance().Request<ItemRef, GroupRef>(EVENT_ID::CREATE_UI_CELL, curGroup);
    tempItem = items.empty() ? ItemRef{} : items.front();
    curGroup.reset();
}

void GSOnPlaying::Over(bool show) {
    if (auto* picture = pictOver.get())
        picture->SetActive(show);
}

void GSOnPlaying::SortGroupsUp() {
    JigsawCellGroup* group = curGroup.get();
    if (!group)
        return;
    group->ShowShadow();
    group->Rise();
    Raise(*group);
}

void GSOnPlaying::Raise(JigsawCellGroup& group) {
    std::erase_if(cellGroups, [&group](const GroupRef& g) { return g.get() == &group || !g; });
    cellGroups.push_back(group.ref<JigsawCellGroup>());
    Restack();
}

void GSOnPlaying::Settle(JigsawCellGroup& group) {
    // The dragged group was raised when it was taken: only its own depth is to be set.
    if (!cellGroups.empty() && cellGroups.back().get() == &group)
        group.UpdateIndex(-5.0f - static_cast<float>(cellGroups.size() - 1));
    else
        Raise(group);
}

void GSOnPlaying::Restack() {
    std::erase_if(cellGroups, [](const GroupRef& g) { return !g; });
    for (std::size_t i = 0; i < cellGroups.size(); ++i)
        cellGroups[i]->UpdateIndex(-5.0f - static_cast<float>(i));
    deep = -static_cast<int>(cellGroups.size()) - 4;
}

void GSOnPlaying::SortgroupsDown() {
    if (auto* group = curGroup.get())
        group->HideShadow();
    for (std::size_t i = 0; i < cellGroups.size(); ++i)
        if (auto* g = cellGroups[i].get())
            g->UpdateIndex(-5.0f - 2.0f * static_cast<float>(i));
}
