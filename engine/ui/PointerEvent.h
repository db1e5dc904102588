#pragma once
// What the event system tells a handler about the pointer.
//
// Positions are screen pixels with y growing UPWARDS from the bottom-left corner, the
// orientation of layout positions, so a handler can add a pointer movement to an
// anchored position as it is. (Input and the automation interface count y downwards;
// screenPosition() gives that form.)

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

struct PointerEvent {
    int pointerId = 0;
    Vec2 position;      // now
    Vec2 delta;         // since the previous frame
    Vec2 pressPosition; // where the pointer went down
    bool dragging = false;
    // The object hit under the pointer now (may be empty).
    Ref<SceneObject> hit;
    // The screen height the positions were measured on (for screenPosition).
    float screenHeight = 0;

    // `position` with y counted downwards from the top-left corner, as Input gives it.
    Vec2 screenPosition() const { return {position.x, screenHeight - position.y}; }
};

} // namespace engine::ui
