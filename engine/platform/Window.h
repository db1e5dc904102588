#pragma once
// The desktop window: the screen (a phone's size, say) shown scaled down to fit the
// desktop, keeping its aspect. On a phone the window is the whole display.

#include "engine/core/Math.h"

#include <string>

struct SDL_Window;

namespace engine {

class Window {
public:
    // Opens a GL ES 3.0 capable window for a `width` x `height` screen; check `IsOpen`.
    Window(const std::string& title, int width, int height);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    bool IsOpen() const { return window != nullptr; }
    SDL_Window* handle() const { return window; }
    // Window coordinates (SDL's mouse events) to screen pixels.
    Vec2 ToScreen(float x, float y) const;

private:
    SDL_Window* window = nullptr;
    int screenWidth, screenHeight;
};

} // namespace engine
