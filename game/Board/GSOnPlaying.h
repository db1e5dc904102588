#pragma once
// The interaction core of a game: picking a group up, dragging it, dropping it so that
// it snaps into place or links with a fitting neighbour, moving groups between the
// board and the tray, stacking, and the completion check.
//
// Input is polled: the game procedure raises MOUSE_DOWN, MOUSE_DRAG and MOUSE_UP every
// frame and the handlers read the pointer themselves. Shapes on the event bus:
//   DARG                     void(engine::Ref<JigsawCellGroup>)   a tray item left the tray
//   POINTER_ENTER            void()                               the pointer entered the tray
//   PICT_OVER                void(bool)                           show the reference picture
//   CHECK_GAME_PASS          bool()                               the completion check
//   CREATE_UI_CELL           engine::Ref<UIDragItem>(engine::Ref<JigsawCellGroup>)
//   UPDATE_ENTER_SCROLLVIEW  void(engine::Ref<UIDragItem>)
//   UPDATE_EXIT_SCROLLVIEW   void(engine::Ref<UIDragItem>)
//   UPDATE_SCROLLVIEW, SHOW_EDGES, UPDATE_DRAG_ITEM   void()

#include "Board/GameStatusBase.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <vector>

class JigsawCellGroup;
class UIDragItem;

class GSOnPlaying : public GameStatusBase {
public:
    static constexpr float kGrabDistance = 100;
    static constexpr float kItemSeconds = 0.2f;

    explicit GSOnPlaying(std::shared_ptr<Context> shared);

    engine::Ref<JigsawCellGroup> curGroup;
    engine::Ref<UIDragItem> tempItem;
    engine::Ref<engine::SceneObject> pictOver;
    engine::Vec3 mousePos;
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    engine::Vec2 mousePosBak;
    engine::Vec2 vec2;
    bool isDragCamera = false;
    bool isRotateOperator = false;
    // Every group picked up so far, in stacking order (last = topmost).
    std::vector<engine::Ref<JigsawCellGroup>> cellGroups;
    int deep = -6;

    void Handle(GameStatus& status, std::shared_ptr<Context> shared) override;
    virtual void MouseDown();
    virtual void MouseDrag();
    virtual void MouseUp();
    virtual void RotationCell() {}
    virtual void LinkCell(std::function<void()> completion);
    virtual bool CheckGameOver();

    void Darg(engine::Ref<JigsawCellGroup> group);
    void Enter();
    void Over(bool show);
    void SortGroupsUp();
    void SortgroupsDown();
    // Puts a group at the top of the stack (the others keep their order).
    void Raise(JigsawCellGroup& group);
    // Depths -5, -6, -7, ... in stacking order (placed groups stay at -1).
    void Restack();
    // Puts a dropped group down at the top of the stack.
    void Settle(JigsawCellGroup& group);

    // The events this state listens to.
    static void UnregisterHandlers();
    // Pointer position with y upwards from the bottom-left corner.
    static engine::Vec2 PointerUp();
    static bool IsPointerOverUi();

protected:
    // What the release hands the link search: lower the stack and forget the group.
    std::function<void()> ReleaseCompletion();
    // Links the dragged group with every group it fits and raises the joined group;
    // the joined group, or null when nothing fits.
    JigsawCellGroup* LinkDropped();
    // Tap to rotate: when the press on a piece and this release lie within `limit`
    // pixels, turns the dragged group a quarter clockwise.
    void RotateOnTap(float limit);

private:
    // The group the last drop joined, if it joined one.
    engine::Ref<JigsawCellGroup> joinedGroup;
    void StackLooseGroups();
    void RegisterHandlers();
    void PressPiece(engine::SceneObject& hitObject, const engine::Camera& camera);
    void DragItemInTray(UIDragItem& item);
    void DropGroup(JigsawCellGroup& group);
    void DropItem(UIDragItem& item);
};
