#pragma once
// A press followed by a move beyond the drag threshold: begin, then a move every frame
// the pointer moves, then end at the release. OnDragPrepare comes at the press, before
// any drag (a scroll view stops gliding there).

#include "engine/ui/PointerEvent.h"

namespace engine::ui {

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDragPrepare(PointerEvent&) {}
    virtual void OnDragBegin(PointerEvent& event) = 0;
    virtual void OnDragMove(PointerEvent& event) = 0;
    virtual void OnDragEnd(PointerEvent& event) = 0;
};

} // namespace engine::ui
