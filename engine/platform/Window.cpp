/*
 * Creates the SDL window at a size that fits the desktop and converts mouse positions back to the
 * full-size screen it stands for.
 */
#include "engine/platform/Window.h"

#include "engine/render/GraphicsDevice.h"

#include <SDL.h>
#include <algorithm>

namespace engine {

Window::Window(const std::string& title, int width, int height) : screenWidth(width), screenHeight(height) {
    // Preset to the full size, which leaves a usable value if SDL cannot tell the bounds.
    SDL_Rect usable{0, 0, width, height};
    SDL_GetDisplayUsableBounds(0, &usable);
    // A 1000 x 2000 screen on a usable 1920 x 1000 area gets min(1, 1.824, 0.475), so about 475 x
    // 950. The 1 prevents enlarging.
    const float scale = std::min(
        {1.0f, usable.w * 0.95f / static_cast<float>(width), usable.h * 0.95f / static_cast<float>(height)});
    const int w = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
    const int h = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
    // SDL applies GL attributes when a window is created, so they are set first.
    GraphicsDevice::SetWindowAttributes();
#ifdef __ANDROID__
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_FULLSCREEN;
#else
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
}

Window::~Window() {
    if (window)
        SDL_DestroyWindow(window);
}

Vec2 Window::ToScreen(float x, float y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    return {x * static_cast<float>(screenWidth) / static_cast<float>(std::max(1, w)),
            y * static_cast<float>(screenHeight) / static_cast<float>(std::max(1, h))};
}

} // namespace engine
