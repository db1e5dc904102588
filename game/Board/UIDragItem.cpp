#include "Board/UIDragItem.h"

#include "Board/GameStatusBase.h"
#include "Board/JigsawCellGroup.h"
#include "Frame/EventMgr.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/QuadRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace {

using ItemRef = engine::Ref<UIDragItem>;
using GroupRef = engine::Ref<JigsawCellGroup>;

// Canvas units per screen pixel where `rect` is drawn.
float UnitsPerPixel(const engine::ui::RectTransform& rect) {
    const engine::ui::Canvas* canvas = rect.rootCanvas();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return scale > 0 ? 1.0f / scale : 1.0f;
}

// Screen pixels of a board tile (two cells each way) of `group`'s first piece, 0 when
// there is no board camera.
float BoardTilePixels(const JigsawCellGroup& group, const engine::Camera* camera) {
    const JigsawCell* first = group.FirstCell();
    if (!first || !camera || camera->orthographicSize() <= 0)
        return 0;
    const float perUnit = static_cast<float>(camera->targetHeight()) / (2 * camera->orthographicSize());
    return 2.0f * static_cast<float>(std::max(first->Info.cellSize.x, first->Info.cellSize.y)) * perUnit;
}

// The larger side of a picture on screen.
float ShownSide(const engine::ui::Image* picture) {
    if (!picture)
        return 0;
    const engine::Rect shown = engine::ui::RectTransform::Of(picture->sceneObject()).screenRect();
    return std::max(shown.width, shown.height);
}

} // namespace

void UIDragItem::UpdateItem() {
    const JigsawCellGroup* group = cellGroup2.get();
    const JigsawCell* first = group ? group->FirstCell() : nullptr;
    if (!first)
        return;
    const float cw = static_cast<float>(first->Info.cellSize.x);
    const float ch = static_cast<float>(first->Info.cellSize.y);
    // The tile is two cells each way; keep its proportions within the frame the
    // template gave each image.
    // The card shows the piece turned as it will come onto the board.
    const float turned = JigsawCellGroup::kQuarterTurn * static_cast<float>(group->Turn());
    auto show = [cw, ch, turned](engine::ui::Image* picture, const engine::QuadRenderer* quad) {
        if (!picture || !quad)
            return;
        picture->SetMaterial(quad->material());
        picture->transform().SetLocalRotation(turned);
        auto& rect = engine::ui::RectTransform::Of(picture->sceneObject());
        const float side = std::max(rect.sizeDelta().x, rect.sizeDelta().y);
        if (cw > 0 && ch > 0)
            rect.SetSizeDelta(cw >= ch ? engine::Vec2{side, side * ch / cw}
                                       : engine::Vec2{side * cw / ch, side});
    };
    show(image.get(), first->meshRenderer.get());
    const engine::SceneObject* shade = first->shadowObj.get();
    show(shadow.get(), shade ? shade->GetComponent<engine::QuadRenderer>() : nullptr);
}

void UIDragItem::PlaceAt(int slot) {
    index = slot;
    currentPos = SlotCentre(slot);
    engine::ui::RectTransform::Of(sceneObject()).SetAnchoredPosition(currentPos);
}

void UIDragItem::SlideToCurrent() {
    slide.Kill();
    slide = engine::TweenManager::MoveAnchored(engine::ui::RectTransform::Of(sceneObject()), currentPos,
                                               kSlideSeconds);
}

engine::ui::ScrollView* UIDragItem::Tray() const {
    if (auto* tray = scrollRect.get())
        return tray;
    return engine::ui::ScrollView::Above(sceneObject());
}

void UIDragItem::OnPress(engine::ui::PointerEvent&) {
    EventMgr::Instance().Rsgister(EVENT_ID::POINTER_EXIT, std::function<void()>(&UIDragItem::Exit));
}

void UIDragItem::OnRelease(engine::ui::PointerEvent&) {
    EventMgr::Instance().UnRsgister(EVENT_ID::POINTER_EXIT);
}

void UIDragItem::OnDragPrepare(engine::ui::PointerEvent& event) {
    if (auto* tray = Tray())
        tray->OnDragPrepare(event);
}

void UIDragItem::OnDragBegin(engine::ui::PointerEvent& event) {
    if (auto* tray = Tray())
        tray->OnDragBegin(event);
    Y = event.position.y;
    isDrag = false;
    isExit = false;
    isMove = true;
    transform().SetAsLastSibling();
}

void UIDragItem::OnDragMove(engine::ui::PointerEvent& event) {
    auto& events = EventMgr::Instance();
    const ItemRef self = ref<UIDragItem>();
    if (event.position.y - Y > kPullUp) {
        if (!isDrag)
            StartLeaving(event);
        isDrag = true;
        Unclip(true);
        events.Dispatch<ItemRef>(EVENT_ID::UPDATE_EXIT_SCROLLVIEW, self);
        isMove = false;
    }
    if (!isDrag) {
        if (auto* tray = Tray())
            tray->OnDragMove(event);
        return;
    }
    if (isExit)
        HandToBoard(event);
    else
        FollowPointer(event);
    events.Dispatch<>(EVENT_ID::UPDATE_SCROLLVIEW);
}

void UIDragItem::StartLeaving(const engine::ui::PointerEvent& event) {
    auto& rect = engine::ui::RectTransform::Of(sceneObject());
    followed = rect.anchoredPosition();
    // From where the pointer was when the card last moved with it (before this move).
    const engine::Vec2 pointer = event.screenPosition() - engine::Vec2{event.delta.x, -event.delta.y};
    const engine::Vec2 centre = rect.screenRect().Center();
    // Canvas y runs up, screen rows down.
    grab = engine::Vec2{centre.x - pointer.x, pointer.y - centre.y} * UnitsPerPixel(rect);
    pullRow = pointer.y;
    const engine::ui::ScrollView* tray = Tray();
    edgeRow = tray ? engine::ui::RectTransform::Of(tray->sceneObject()).screenRect().y : pointer.y;
    boardScale = 1;
    if (const JigsawCellGroup* group = cellGroup2.get()) {
        const float tile = BoardTilePixels(*group, GameStatusBase::MainCamera());
        const float card = ShownSide(image.get());
        if (tile > 0 && card > 0)
            boardScale = std::clamp(tile / card, 0.1f, 10.0f);
    }
    if (const auto* face = sceneObject().GetComponent<engine::ui::Image>())
        faceColor = face->color();
}

void UIDragItem::ShowLeaving(float way) {
    transform().SetLocalScale({1 + (boardScale - 1) * way, 1 + (boardScale - 1) * way, 1});
    if (auto* face = sceneObject().GetComponent<engine::ui::Image>())
        face->SetColor({faceColor.r, faceColor.g, faceColor.b, faceColor.a * (1 - way)});
}

void UIDragItem::FollowPointer(const engine::ui::PointerEvent& event) {
    auto& rect = engine::ui::RectTransform::Of(sceneObject());
    followed = followed + event.delta * UnitsPerPixel(rect);
    const float rise = pullRow - edgeRow;
    const float way = rise > 1 ? std::clamp((pullRow - event.screenPosition().y) / rise, 0.0f, 1.0f) : 1.0f;
    rect.SetAnchoredPosition(followed - grab * way);
    ShowLeaving(way);
    index = SlotAt(rect.anchoredPosition().x);
    EventMgr::Instance().Dispatch<ItemRef>(EVENT_ID::UPDATE_ENTER_SCROLLVIEW, ref<UIDragItem>());
}

void UIDragItem::HandToBoard(engine::ui::PointerEvent& event) {
    isDrag = false;
    Unclip(false);
    // The piece leaves its card at the size the card showed it (at the edge, about its
    // board size) and eases the rest of the way to its board size.
    float cardScale = 1;
    if (auto* group = cellGroup2.get())
        if (const engine::Camera* camera = GameStatusBase::MainCamera()) {
            const engine::Vec3 point =
                camera->ScreenPointToRay(engine::Input::pointerPosition()).GetPoint(kBoardDistance);
            group->transform().SetPosition({point.x, point.y, group->transform().position().z});
            const float tile = BoardTilePixels(*group, camera);
            const float card = ShownSide(image.get());
            if (tile > 0 && card > 0)
                cardScale = card / tile;
        }
    EventMgr::Instance().Dispatch<GroupRef>(EVENT_ID::DARG, cellGroup2);
    if (auto* group = cellGroup2.get())
        group->Arrive(cardScale);
    // The item goes with this drag, so the tray will not hear its end: end the scroll
    // movement here, or the tray would stay held and never spring back.
    if (auto* tray = Tray())
        tray->OnDragEnd(event);
    engine::SceneObject::Destroy(&sceneObject());
}

void UIDragItem::Unclip(bool pulled) {
    if (unclipped == pulled)
        return;
    unclipped = pulled;
    if (engine::ui::ScrollView* tray = Tray())
        if (auto* mask = tray->sceneObject().GetComponent<engine::ui::RectMask>())
            mask->SetEnabled(!pulled);
    // The card's face is what takes hits (its piece and shadow pictures never do).
    if (auto* face = sceneObject().GetComponent<engine::ui::Image>())
        face->SetHitTarget(!pulled);
}

void UIDragItem::OnDestroyed() {
    Unclip(false);
    Component::OnDestroyed();
}

void UIDragItem::OnDragEnd(engine::ui::PointerEvent& event) {
    Unclip(false);
    if (isDrag) {
        ShowLeaving(0);
        isMove = true;
        currentPos = SlotCentre(index);
        auto& events = EventMgr::Instance();
        events.Dispatch<ItemRef>(EVENT_ID::UPDATE_ENTER_SCROLLVIEW, ref<UIDragItem>());
        events.Dispatch<>(EVENT_ID::UPDATE_SCROLLVIEW);
        SlideToCurrent();
    }
    isDrag = false;
    if (auto* tray = Tray())
        tray->OnDragEnd(event);
}
