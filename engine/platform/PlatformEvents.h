#pragma once
// Turns SDL's event queue into the engine's input and lifecycle, once a frame on the
// main thread:
// - the mouse's left button is pointer 0; each finger on the touch screen is its own
//   pointer, numbered 1, 2, 3... in the order fingers land, at the screen pixel of SDL's
//   normalised position;
// - the system's background / foreground / low-memory / terminating events reach the
//   application's pause and resume, store flush and quit;
// - the back key (and Escape on a desktop keyboard) is the application's back action;
// - closing the window asks the loop to end.

namespace engine {

class Window;

class PlatformEvents {
public:
    // Drains the queue. `window` maps mouse positions to screen pixels; headless (null)
    // they already are screen pixels. False when the window was closed.
    static bool Poll(const Window* window);
    // Forgets which finger holds which pointer.
    static void Reset();
};

} // namespace engine
