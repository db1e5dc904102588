#pragma once
// One item of the game page's piece tray: it stands for a group that is not on the
// board. The page owns the item's pointer handling; the play states move an item that
// a board group was pulled back into, through the fields below.
//
// Items sit in the tray content anchored at its left-middle point, so an item's
// anchored position is its place in the row of 300-unit slots.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class JigsawCellGroup;

namespace engine::ui {
class ScrollView;
}

class UIDragItem : public engine::Component {
public:
    static constexpr float kSlotWidth = 300;
    static constexpr float kSlotCentre = 150;

    // Its slot in the tray.
    int index = 0;
    // Its target position in the content.
    engine::Vec2 currentPos;
    engine::Ref<JigsawCellGroup> cellGroup2;
    engine::Ref<engine::ui::ScrollView> scrollRect;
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
};
