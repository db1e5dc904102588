/*
 * Poll empties SDL's queue once per call and passes each event on by type to Input or Application.
 * Touch events go through Finger, which turns SDL's pair of ids into a pointer number with
 * PointerOf. The table of fingers outlives the call, because a touch spans many frames, and Reset
 * empties it.
 */
#include "engine/platform/PlatformEvents.h"

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"

#include <SDL.h>
#include <map>
#include <utility>

namespace engine {
namespace {

using FingerKey = std::pair<SDL_TouchID, SDL_FingerID>;

// The pointer of each finger on the screen. SDL's finger ids are opaque 64-bit values
// (small on phones, anything on other touch devices), so pointers are handed out here,
// each number once: a finger landing in the frame another one lifts never takes over
// the lifted pointer before its release has been seen.
struct Fingers {
    std::map<FingerKey, int> pointers;
    int next = 1;
};
Fingers& fingers() {
    static Fingers state;
    return state;
}

// Only a landing adds a finger to the table; a motion or lift of an unknown finger gives -1.
// Numbers are not reused: with fingers 1 and 2 down, lifting the first and landing it again gives
// it 3.
int PointerOf(const SDL_TouchFingerEvent& finger, bool landing) {
    auto& all = fingers();
    const FingerKey key{finger.touchId, finger.fingerId};
    if (auto it = all.pointers.find(key); it != all.pointers.end())
        return it->second;
    if (!landing)
        return -1;
    return all.pointers[key] = all.next++;
}

void Finger(const SDL_Event& event) {
    const Vec2 screen = Application::ScreenSize();
    // SDL gives touch positions as fractions of the window, so x = 0.5 on a screen 1080 pixels
    // wide becomes 540.
    const Vec2 p{event.tfinger.x * screen.x, event.tfinger.y * screen.y};
    const int id = PointerOf(event.tfinger, event.type == SDL_FINGERDOWN);
    if (id < 0)
        return; // a finger that landed before this run began
    if (event.type == SDL_FINGERDOWN) {
        Input::PointerDown(id, p);
    } else if (event.type == SDL_FINGERMOTION) {
        Input::PointerMove(id, p);
    } else {
        // PointerUp takes no position, so the place where the finger lifted is passed on as a last
        // move.
        Input::PointerMove(id, p);
        Input::PointerUp(id);
        fingers().pointers.erase({event.tfinger.touchId, event.tfinger.fingerId});
    }
}

Vec2 MousePosition(const Window* window, int x, int y) {
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    return window ? window->ToScreen(fx, fy) : Vec2{fx, fy};
}

} // namespace

bool PlatformEvents::Poll(const Window* window) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            // The loop goes on after a quit, so events queued behind it are still delivered in
            // this call.
            open = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. Without this test
            // a finger would act as pointer 0 as well as its own pointer.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                Input::PointerDown(0, MousePosition(window, event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                Input::PointerMove(0, MousePosition(window, event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                Input::PointerUp(0);
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                // A flipped wheel reports the opposite sign, so it is turned back: a flipped -1.5
                // counts as 1.5 steps.
                const float steps = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                                    : event.wheel.preciseY;
                Input::Wheel(steps, MousePosition(window, x, y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            Finger(event);
            break;
        case SDL_KEYDOWN:
            // A held key sends repeats; skipping them gives one back action per press.
            if (!event.key.repeat &&
                (event.key.keysym.sym == SDLK_AC_BACK || event.key.keysym.sym == SDLK_ESCAPE))
                Application::Back();
            break;
        // Of each pair of lifecycle events only one is acted on, so one transition makes one call;
        // the other falls to the default case.
        case SDL_APP_WILLENTERBACKGROUND:
            Application::EnterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Application::EnterForeground();
            break;
        case SDL_APP_LOWMEMORY:
            Application::LowMemory();
            break;
        case SDL_APP_TERMINATING:
            Application::Terminate();
            break;
        default:
            break;
        }
    }
    return open;
}

void PlatformEvents::Reset() {
    // Numbering restarts at 1 as well. A finger still down becomes unknown, and its motion and
    // lift are ignored until it lands again.
    fingers() = {};
}

} // namespace engine
