#pragma once
// Interfaces a component implements to receive pointer events from the event system.
// The event system looks for the nearest object, from the object hit under the pointer
// up through its parents, that has an enabled component implementing the interface, and
// delivers the event to every such component of that object.
//
//   PressHandler  - the pointer went down on the object / came up after such a press
//                   (the release goes to the pressed object wherever the pointer is).
//   ClickHandler  - press and release on the same object, without a drag in between.
//   HoverHandler  - the pointer entered / left the object or one of its children.
//   DragHandler   - a press followed by a move beyond the drag threshold: begin, then a
//                   move every frame the pointer moves, then end at the release.
//                   OnDragPrepare comes at the press, before any drag (to stop motion).

#include "engine/ui/ClickHandler.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/HoverHandler.h"
#include "engine/ui/PressHandler.h"
