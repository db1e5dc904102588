/*
 * Lets the player move and zoom the camera over the whole board and leaves other pointer work to
 * the base class. The constructor records the starting view as the limits. MouseDown fixes a board
 * point as anchor, and MouseDrag passes it with the current screen point to SetView, which alone
 * here moves the camera. The wheel takes its anchor on the spot. A held group blocks both pan and
 * wheel.
 */
#include "Board/GSFullScreen.h"

#include "Board/BoardScene.h"
#include "Board/GSInitialized.h"
#include "Board/JigsawCellGroup.h"
#include "Board/UIDragItem.h"
#include "Frame/EventMgr.h"
#include "Shared/Context.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFingers = 2;

// The board's area quad (the scene root's second child) is trimmed on the two largest
// grids, whose outermost tiles stop short of the picture's edges.
void TrimBoardArea(int pieces) {
    auto* root = engine::SceneObject::Find("Root");
    if (!root || root->transform().childCount() < 2)
        return;
    // The trim subtracts from the present scale, so it must run once per fresh board scale; a
    // second run would take off as much again.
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
        // The limits are world points of the view at this moment, so the camera must be framed
        // before this state is built.
        left = camera->ViewportToWorld({0, 0, 0}).x;
        right = camera->ViewportToWorld({1, 1, 0}).x;
        const UnsafeShares unsafe = Unsafe();
        top = camera->ViewportToWorld({0, kTopViewport - unsafe.top, 0}).y;
        bottom = camera->ViewportToWorld({0, kBottomViewport + unsafe.bottom, 0}).y;
        initOrthographicSize = camera->orthographicSize();
        // An eighth of the starting size is the closest zoom, for example 2000 down to 250.
        minOrthographicSize = initOrthographicSize / 8.0f;
    }
    engine::Input::SetMultiTouchEnabled(true);
    TrimBoardArea(context->piecesX * context->piecesY);
    if (auto* area = engine::SceneObject::Find(BoardScene::kBackground))
        boardArea = area->ref();
}

void GSFullScreen::Handle(GameStatus& status, std::shared_ptr<Context> shared) {
    GSOnPlaying::Handle(status, std::move(shared));
}

void GSFullScreen::MouseDown() {
    engine::Camera* camera = MainCamera();
    if (engine::Input::touchCount() != kFingers) {
        GSOnPlaying::MouseDown();
        // The anchor is set in the press frame only; taking it again during the drag would cancel
        // the pan.
        if (camera && isDragCamera && engine::Input::GetPointerDown())
            panAnchor = camera->ScreenToWorld(
                {engine::Input::pointerPosition().x, engine::Input::pointerPosition().y, 0});
        return;
    }
    const auto& touches = engine::Input::touches();
    // The gesture starts again whenever a finger comes down, from where both are now.
    if (touches[0].phase != engine::TouchPhase::Began && touches[1].phase != engine::TouchPhase::Began)
        return;
    firstFinger = touches[0].position;
    secondFinger = touches[1].position;
    if (camera) {
        doubleFinger = camera->orthographicSize();
        const engine::Vec2 middle = (firstFinger + secondFinger) * 0.5f;
        pinchAnchor = camera->ScreenToWorld({middle.x, middle.y, 0});
    }
}

void GSFullScreen::MouseDrag() {
    Wheel();
    if (engine::Input::touchCount() == kFingers) {
        Zoom();
        return;
    }
    GSOnPlaying::MouseDrag();
    Pan();
}

void GSFullScreen::SetView(float size, engine::Vec3 world, engine::Vec2 screen) {
    engine::Camera* camera = MainCamera();
    if (!camera)
        return;
    const float clamped = engine::Clamp(size, minOrthographicSize, initOrthographicSize);
    // The size must change first, as ScreenToWorld below depends on it. If the wanted point is at
    // x 300 and 250 lies under the finger, the camera moves by +50.
    camera->SetOrthographicSize(clamped);
    const engine::Vec3 under = camera->ScreenToWorld({screen.x, screen.y, 0});
    const engine::Vec3 position = camera->transform().position() + (world - under);
    // The ceiling is applied last, so it can take the camera below `bottom`.
    camera->transform().SetPosition({engine::Clamp(position.x, left, right),
                                     std::min(engine::Clamp(position.y, bottom, top), CameraCeiling(clamped)),
                                     0});
}

float GSFullScreen::CameraCeiling(float size) const {
    const engine::SceneObject* area = boardArea.get();
    if (!area)
        return top;
    const engine::Mat4 toWorld = area->transform().LocalToWorld();
    const float low = toWorld.MultiplyPoint({0, -0.5f, 0}).y;
    const float high = toWorld.MultiplyPoint({0, 0.5f, 0}).y;
    // The strip's edges below and above the camera's centre, in board units.
    const UnsafeShares unsafe = Unsafe();
    const float stripBottom =
        (kBottomViewport + GSInitialized::BannerShare() + unsafe.bottom - 0.5f) * 2 * size;
    const float stripTop = (kTopViewport - unsafe.top - 0.5f) * 2 * size;
    // At size 1000 with no banner or unsafe shares, the strip runs from -582 to 804. An area from
    // -500 to 500 gives max(82, -304) = 82; one from -900 to 900, taller than the strip, gives
    // max(-318, 96) = 96.
    return std::max(low - stripBottom, high - stripTop);
}

void GSFullScreen::Zoom() {
    const auto& touches = engine::Input::touches();
    if (touches[0].phase != engine::TouchPhase::Moved && touches[1].phase != engine::TouchPhase::Moved)
        return;
    const float started = (firstFinger - secondFinger).Length();
    const float now = (touches[0].position - touches[1].position).Length();
    if (started <= 0 || now <= 0 || doubleFinger <= 0)
        return;
    // The size is worked out from the gesture's start, not the last frame, so errors do not build
    // up: 1000 with the fingers going from 200 to 400 pixels apart gives 500.
    SetView(doubleFinger * started / now, pinchAnchor, (touches[0].position + touches[1].position) * 0.5f);
}

void GSFullScreen::Wheel() {
    const float steps = engine::Input::wheelSteps();
    const engine::Camera* camera = MainCamera();
    const engine::Vec2 at = engine::Input::wheelPosition();
    // Over the tray the wheel is the tray's.
    if (steps == 0 || !camera || curGroup || engine::ui::EventSystem::HitTest(at))
        return;
    // Two steps away give 0.81 of the size, one step towards about 1.11 times it.
    SetView(camera->orthographicSize() * std::pow(kWheelStep, steps), camera->ScreenToWorld({at.x, at.y, 0}),
            at);
}

void GSFullScreen::Pan() {
    if (!engine::Input::GetPointer() || IsPointerOverUi() || curGroup || tempItem || !isDragCamera)
        return;
    engine::Camera* camera = MainCamera();
    if (!camera)
        return;
    const engine::Vec2 pointer = engine::Input::pointerPosition();
    SetView(camera->orthographicSize(), panAnchor, pointer);
}

void GSFullScreen::MouseUp() {
    if (engine::Input::touchCount() == kFingers) {
        // With the flag cleared, the finger left after a pinch does not pan from an outdated
        // panAnchor.
        isDragCamera = false;
        return;
    }
    GSOnPlaying::MouseUp();
    if (engine::Input::GetPointerUp())
        isDragCamera = false;
}
