#pragma once
// One item of the game page's piece tray: it stands for a group that is not on the
// board and shows the group's first piece. A sideways drag scrolls the tray; pulling the
// item up by more than 25 pixels takes it out of the scroll movement, so it follows the
// pointer inside the tray and, once the pointer has left the tray, hands its group to the
// board as the dragged group.
//
// As a pulled card rises towards the tray's top edge it grows or shrinks to the size its
// piece has on the board, its white face fades and it comes under the pointer, so the
// piece that leaves the tray at the edge goes on at that size and place without a jump.
//
// Items sit in the tray content anchored at its left-middle point, so an item's
// anchored position is its place in the row of 300-unit slots. The play states move an
// item that a board group was pulled back into through the fields below.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PressHandler.h"

class JigsawCellGroup;

namespace engine::ui {
class Image;
class ScrollView;
} // namespace engine::ui

class UIDragItem : public engine::Component, public engine::ui::PressHandler, public engine::ui::DragHandler {
public:
    static constexpr float kSlotWidth = 300;
    static constexpr float kSlotCentre = 150;
    // How far (pixels) the pointer must rise above where the drag began to pull the item.
    static constexpr float kPullUp = 25;
    static constexpr float kSlideSeconds = 0.2f;
    // How far along the board camera's ray a group handed to the board is put.
    static constexpr float kBoardDistance = 100;

    // Its slot in the tray.
    int index = 0;
    // Its target position in the content.
    engine::Vec2 currentPos;
    engine::Ref<JigsawCellGroup> cellGroup2;
    engine::Ref<engine::ui::ScrollView> scrollRect;
    // The picture of the piece and its drop shadow behind it, set on the template.
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Image> shadow;
    // Pointer y at the start of a drag.
    float Y = 0;
    // Slides to its slot on re-layout; false while the player holds it.
    bool isMove = true;
    // Pulled out of the scroll movement, following the pointer.
    bool isDrag = false;
    // The pointer has left the tray during the current drag.
    static inline bool isExit = false;

    // The slot under content position x: whole part of (x - 150) / 300, 0 when negative.
    static int SlotAt(float x) {
        const float slot = (x - kSlotCentre) / kSlotWidth;
        return slot < 0 ? 0 : static_cast<int>(slot);
    }
    static engine::Vec2 SlotCentre(int slot) { return {slot * kSlotWidth + kSlotCentre, 0}; }

    // Shows the first piece of cellGroup2: the image draws that piece's material and the
    // shadow its shadow's, at the proportions of its atlas tile.
    void UpdateItem();
    // Puts the item at `slot` at once.
    void PlaceAt(int slot);
    // Slides the item to currentPos in 0.2 seconds, replacing a slide under way.
    void SlideToCurrent();
    // Marks that the pointer has left the tray (POINTER_EXIT while the item is pressed).
    static void Exit() { isExit = true; }

    void OnPress(engine::ui::PointerEvent& event) override;
    void OnRelease(engine::ui::PointerEvent& event) override;
    void OnDragPrepare(engine::ui::PointerEvent& event) override;
    void OnDragBegin(engine::ui::PointerEvent& event) override;
    void OnDragMove(engine::ui::PointerEvent& event) override;
    void OnDragEnd(engine::ui::PointerEvent& event) override;

    void OnDestroyed() override;

private:
    engine::ui::ScrollView* Tray() const;
    // Pulled out, the card is drawn whole over the tray's edge (the tray's clip is off),
    // and it takes no hits, so that the tray still knows when the pointer leaves it.
    void Unclip(bool pulled);
    bool unclipped = false;
    // The slide under way, stopped by its handle: a tray of a thousand items re-lays
    // them all at once.
    engine::Tween slide;
    // Follows the pointer inside the tray and takes the slot under it.
    void FollowPointer(const engine::ui::PointerEvent& event);
    // At the pull: where the pull starts, the tray's top edge and the card's size on the
    // board, for the way out.
    void StartLeaving(const engine::ui::PointerEvent& event);
    // `way` of the way (0 to 1) from the pull to the tray's edge: the card's scale, its
    // face's fade and how far it has come under the pointer.
    void ShowLeaving(float way);
    // Where the card would be if it kept the offset it was grabbed at (content units), and
    // that offset from the pointer.
    engine::Vec2 followed, grab;
    // Screen rows (y down) of the pull and of the tray's top edge.
    float pullRow = 0, edgeRow = 0;
    // The card's scale at the edge: its piece as large as on the board.
    float boardScale = 1;
    engine::Color faceColor{1, 1, 1, 1};
    // Puts the group under the pointer on the board, hands it over and removes the item.
    void HandToBoard(engine::ui::PointerEvent& event);
};
