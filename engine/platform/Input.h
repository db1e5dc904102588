#pragma once
// Pointer input: touches and the mouse, in screen pixels with y downwards from the
// top-left corner. With multi-touch off only the first pointer is reported (the
// game tracks a single finger). The platform (SDL events) and the automation script
// feed the same state.

#include "engine/core/Math.h"

#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // The primary pointer (the first touch, or the mouse).
    static bool GetPointerDown() { return primaryDown; }
    static bool GetPointer() { return primaryHeld; }
    static bool GetPointerUp() { return primaryUp; }
    static Vec2 pointerPosition() { return primaryPosition; }

    // Active touches this frame (one at most while multi-touch is off).
    static const std::vector<Touch>& touches() { return frameTouches; }
    static int touchCount() { return static_cast<int>(frameTouches.size()); }

    // Mouse-wheel steps this frame (positive: turned away from the user) and where the
    // mouse was.
    static float wheelSteps() { return frameWheel; }
    static Vec2 wheelPosition() { return wheelAt; }

    static bool multiTouchEnabled() { return multiTouch; }
    static void SetMultiTouchEnabled(bool enabled) { multiTouch = enabled; }

    // Feeding, from the platform or the script. Events between two frames are applied
    // when the next frame begins.
    static void PointerDown(int fingerId, Vec2 position);
    static void PointerMove(int fingerId, Vec2 position);
    static void PointerUp(int fingerId);
    static void Wheel(float steps, Vec2 position);

    // Engine use, at the start of each frame: turns the fed events into this frame's state.
    static void BeginFrame();
    static void Reset();

private:
    enum class EventKind { Down, Move, Up };
    struct Event {
        EventKind kind;
        int fingerId;
        Vec2 position;
    };
    struct Pointer {
        int fingerId;
        Vec2 position;
        bool pressed = false;  // went down this frame
        bool released = false; // went up this frame
        bool moved = false;
    };
    static bool Apply(const Event& event);
    static inline std::vector<Event> queued;
    static inline std::vector<Pointer> pointers;
    static inline std::vector<Touch> frameTouches;
    static inline bool multiTouch = true;
    static inline bool primaryDown = false, primaryHeld = false, primaryUp = false;
    static inline Vec2 primaryPosition;
    static inline int primaryId = -1;
    static inline float queuedWheel = 0, frameWheel = 0;
    static inline Vec2 wheelAt;
};

} // namespace engine
