#pragma once
// The automation interface's `buttons` field: every button and toggle a finger can
// tap now, on any dialog layer. A control counts when it is active and interactable and
// the topmost graphic at its centre belongs to it (so nothing covers it, a mask does not
// hide it, and a dimmed backdrop above it takes no part).

#include <nlohmann/json_fwd.hpp>

namespace engine {
struct Rect;
class SceneObject;
} // namespace engine

class ButtonsAutomation {
public:
    static void Register();
    static nlohmann::json Buttons();
    // [x, y, w, h] in whole screen pixels.
    static nlohmann::json Pixels(const engine::Rect& rect);
    // Whether a tap at the centre of the object's rectangle lands on it (the object
    // handles clicks itself).
    static bool Reachable(engine::SceneObject& object);
};
