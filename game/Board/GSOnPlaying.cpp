#include "Board/GSOnPlaying.h"

#include "Audio/AudioMgr.h"
#include "Board/GSComplete.h"
#include "Board/GameStatus.h"
#include "Board/JigsawCellGroup.h"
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

using PieceState = JigsawCellGroup::PieceState;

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
    RegisterHandlers();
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
    // Back on the board, with the grab offset it had before.
    curGroup = item.cellGroup2;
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
    group.Rebound(context->nx, context->px, context->ny, context->py);
    // Dropped over a button or the tray: the group stays in hand for the next drag.
    if (IsPointerOverUi())
        return;
    RotationCell();
    AudioMgr::Instance().PlaySound(AUDIO_CLIP_TYPE::G_JIGSAW_DOWN);
    group.UpdateCellPos();
    // Every piece of the group is saved where it ends up. A snap or a link saves the
    // pieces itself, in the same order, so they are written once, not twice.
    const JigsawCell* first = group.FirstCell();
    const engine::Vec3 position = group.transform().localPosition();
    const engine::Vec3 offset =
        first ? first->rightPos - engine::Vec3{position.x, position.y, 0} : engine::Vec3{};
    if (first && offset.Length() < context->dockValue) {
        engine::Log::Debug("<color=#RRAA00> Right </color>");
        group.SetToRightPosition(offset, context->currentImgID);
        curGroup.reset();
        mousePos = {};
        CheckGameOver();
        return;
    }
    engine::Log::Debug("<color=#FFFF00> LinkCell </color>");
    group.UpdateCellPos();
    const engine::Ref<JigsawCellGroup> dropped = curGroup;
    LinkCell(ReleaseCompletion());
    if (auto* still = dropped.get(); still && !still->freeze)
        still->SaveCells(context->currentImgID);
    mousePos = {};
    curGroup.reset();
}

void GSOnPlaying::DropItem(UIDragItem& item) {
    if (const auto* group = item.cellGroup2.get())
        PlayerSingle::SetPlayedProgress(context->currentImgID,
                                        {group->index, {PlayerSingle::RemovedX, PlayerSingle::RemovedX, 0}});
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
    group->transform().SetLocalRotation(group->transform().localRotation() + kQuarterTurn);
}

void GSOnPlaying::LinkCell(std::function<void()>) {
    JigsawCellGroup* group = curGroup.get();
    if (!group)
        return;
    const float dock = context->dockValue;
    const std::vector<PieceState> moving = group->PieceStates();
    for (const auto& [index, candidateRef] : context->cellGroups) {
        JigsawCellGroup* candidate = candidateRef.get();
        if (!candidate || candidate == group || candidate->freeze || candidate->IsOffBoard() ||
            candidate->cells.empty())
            continue;
        const std::vector<PieceState> resting = candidate->PieceStates();
        for (const PieceState& a : moving)
            for (const PieceState& b : resting) {
                if (!JigsawCell::Neighbours(a.grid, b.grid))
                    continue;
                const engine::Vec3 offset = (b.current + a.right - b.right) - a.current;
                if (offset.Length() >= dock)
                    continue;
                group->SetToLinkPosition(offset, context->currentImgID);
                candidate->AddCells(group->cells);
                group->freeze = true;
                CheckGameOver();
                return;
            }
    }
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
    std::erase_if(cellGroups, [group](const GroupRef& g) { return g.get() == group || !g; });
    cellGroups.push_back(curGroup);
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
