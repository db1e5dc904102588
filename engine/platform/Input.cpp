/*
 * Collects pointer and wheel events as they are fed in and turns them into one steady state per
 * frame. The feeding calls queue pointer events; BeginFrame clears last frame's marks, applies the
 * queue in order through Apply, then rebuilds the touch list and the primary pointer's flags.
 * Readers therefore see the same touches and flags until the next BeginFrame.
 */
#include "engine/platform/Input.h"

#include <algorithm>

namespace engine {

void Input::PointerDown(int fingerId, Vec2 position) {
    queued.push_back({EventKind::Down, fingerId, position});
}
void Input::PointerMove(int fingerId, Vec2 position) {
    queued.push_back({EventKind::Move, fingerId, position});
}
void Input::PointerUp(int fingerId) {
    queued.push_back({EventKind::Up, fingerId, {}});
}
void Input::Wheel(float steps, Vec2 position) {
    // Steps add up until the next frame: two events of 1 give 2.
    queuedWheel += steps;
    wheelAt = position;
}

// Applies one fed event; false when it must wait for the next frame (a release of a
// pointer that only went down this frame, so every press is seen for a frame).
bool Input::Apply(const Event& event) {
    auto it = std::find_if(pointers.begin(), pointers.end(),
                           [&](const Pointer& p) { return p.fingerId == event.fingerId; });
    switch (event.kind) {
    case EventKind::Down:
        // A further Down for a finger already listed moves it and does not start a second press.
        if (it == pointers.end())
            pointers.push_back({event.fingerId, event.position, true, false, false});
        else
            it->position = event.position;
        return true;
    case EventKind::Move:
        // Moves of an unlisted pointer, such as a mouse with no button held, are dropped.
        if (it != pointers.end() && !it->released) {
            // Stays set once true, so moving away and back within a frame still counts as
            // movement.
            it->moved = it->moved || !(it->position == event.position);
            it->position = event.position;
        }
        return true;
    case EventKind::Up:
        // Counted as applied, since a stray release would otherwise block the queue for good.
        if (it == pointers.end())
            return true;
        if (it->pressed)
            return false;
        it->released = true;
        return true;
    }
    return true;
}

void Input::BeginFrame() {
    // Released pointers are removed one frame late, so that Ended is reported for a frame.
    std::erase_if(pointers, [](const Pointer& p) { return p.released; });
    for (auto& p : pointers)
        p.pressed = p.moved = false;
    std::size_t applied = 0;
    // Stops at the first event that must wait, to keep the order: Down 1, Up 1, Down 2 applies
    // only the first now and the other two next frame.
    while (applied < queued.size() && Apply(queued[applied]))
        ++applied;
    queued.erase(queued.begin(), queued.begin() + static_cast<std::ptrdiff_t>(applied));

    // When the primary pointer is gone, the longest-listed one left takes over, or -1 if there is
    // none.
    if (std::none_of(pointers.begin(), pointers.end(),
                     [](const Pointer& p) { return p.fingerId == primaryId; }))
        primaryId = pointers.empty() ? -1 : pointers.front().fingerId;

    frameWheel = queuedWheel;
    queuedWheel = 0;
    frameTouches.clear();
    primaryDown = primaryHeld = primaryUp = false;
    for (const auto& p : pointers) {
        if (multiTouch || p.fingerId == primaryId) {
            // A press outranks the rest: a finger that went down and moved in one frame reports
            // Began at its latest position.
            const TouchPhase phase = p.pressed    ? TouchPhase::Began
                                     : p.released ? TouchPhase::Ended
                                     : p.moved    ? TouchPhase::Moved
                                                  : TouchPhase::Stationary;
            frameTouches.push_back({p.fingerId, p.position, phase});
        }
        if (p.fingerId == primaryId) {
            primaryPosition = p.position;
            primaryDown = p.pressed;
            primaryUp = p.released;
            // True from the frame of the press, false in the frame of the release.
            primaryHeld = !p.released;
        }
    }
}

void Input::Reset() {
    queued.clear();
    pointers.clear();
    frameTouches.clear();
    multiTouch = true;
    primaryDown = primaryHeld = primaryUp = false;
    primaryId = -1;
    queuedWheel = frameWheel = 0;
    wheelAt = {};
}

} // namespace engine
