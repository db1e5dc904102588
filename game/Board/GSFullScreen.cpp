#include "Board/GSFullScreen.h"

#include "Board/JigsawCellGroup.h"
#include "Board/UIDragItem.h"
#include "Frame/EventMgr.h"
#include "Shared/Context.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr int kFingers = 2;

// The board's area quad (the scene root's second child) is trimmed on the two largest
// grids, whose outermost tiles stop short of the picture's edges.
void TrimBoardArea(int pieces) {
    auto* root = engine::SceneObject::Find("Root");
    if (!root || root->transform().childCount() < 2)
        return;
    engine::Transform& area = root->transform().GetChild(1);
    engine::Vec3 scale = area.localScale();
    if (pieces == 1200) {
        scale.y -= 20;
    } else if (pieces == 630) {
        scale.x -= 20;
        scale.y -= 18;
    } else {
        return;
    }
    area.SetLocalScale(scale);
}

} // namespace

GSFullScreen::GSFullScreen(std::shared_ptr<Context> shared) : GSOnPlaying(std::move(shared)) {
    EventMgr::Instance().Dispatch<>(EVENT_ID::UPDATE_DRAG_ITEM);
    if (const engine::Camera* camera = MainCamera()) {
        left = camera->ViewportToWorld({0, 0, 0}).x;
        right = camera->ViewportToWorld({1, 1, 0}).x;
        top = camera->ViewportToWorld({0, kTopViewport, 0}).y;
        bottom = camera->ViewportToWorld({0, kBottomViewport, 0}).y;
        initOrthographicSize = camera->orthographicSize();
        minOrthographicSize = initOrthographicSize / 8.0f;
    }
    engine::Input::SetMultiTouchEnabled(true);
    TrimBoardArea(context->piecesX * context->piecesY);
}

void GSFullScreen::Handle(GameStatus& status, std::shared_ptr<Context> shared) {
    GSOnPlaying::Handle(status, std::move(shared));
}

void GSFullScreen::MouseDown() {
    if (engine::Input::touchCount() != kFingers) {
        GSOnPlaying::MouseDown();
        return;
    }
    const auto& touches = engine::Input::touches();
    if (touches[0].phase == engine::TouchPhase::Began)
        firstFinger = touches[0].position;
    if (touches[1].phase == engine::TouchPhase::Began)
        secondFinger = touches[1].position;
    if (const engine::Camera* camera = MainCamera())
        doubleFinger = camera->orthographicSize();
}

void GSFullScreen::MouseDrag() {
    if (engine::Input::touchCount() == kFingers) {
        Zoom();
        return;
    }
    GSOnPlaying::MouseDrag();
    Pan();
}

void GSFullScreen::Zoom() {
    const auto& touches = engine::Input::touches();
    if (touches[0].phase != engine::TouchPhase::Moved && touches[1].phase != engine::TouchPhase::Moved)
        return;
    engine::Camera* camera = MainCamera();
    if (!camera)
        return;
    const float spread =
        (touches[0].position - touches[1].position).Length() - (firstFinger - secondFinger).Length();
    camera->SetOrthographicSize(
        engine::Clamp(doubleFinger + spread * kZoomPerPixel, minOrthographicSize, initOrthographicSize));
}

void GSFullScreen::Pan() {
    if (!engine::Input::GetPointer() || IsPointerOverUi() || curGroup || tempItem || !isDragCamera)
        return;
    engine::Camera* camera = MainCamera();
    if (!camera)
        return;
    const engine::Vec2 pointer = PointerUp();
    camera->transform().SetPosition(
        {engine::Clamp(pointer.x + vec2.x, left, right), engine::Clamp(pointer.y + vec2.y, bottom, top), 0});
}

void GSFullScreen::MouseUp() {
    if (engine::Input::touchCount() == kFingers) {
        isDragCamera = false;
        return;
    }
    GSOnPlaying::MouseUp();
    if (engine::Input::GetPointerUp())
        isDragCamera = false;
}
