#pragma once
// Tweens: values moved from where they are to a target over a duration, with an easing,
// advanced every frame by the frame's deltaTime in the tweens phase. Time runs in whole
// milliseconds from the frame after the tween was made, so a tween of d seconds made in
// frame n ends exactly in the frame where d seconds have passed since frame n (0.2 s at
// 30 frames a second: six frames later), at exactly its end value, and its completion
// callback runs once. Start values are taken at the first step. A tween whose target is
// destroyed stops silently (no callback).
//
// Default easings: OutQuad for motions and sizes, Linear for texts and Animate.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace engine {

class Camera;
class Destructible;
class Component;
class SceneObject;

namespace ui {
class RectTransform;
class Text;
} // namespace ui

class TweenManager {
public:
    static Tween MoveLocal(SceneObject& object, Vec3 to, float seconds);
    static Tween Move(SceneObject& object, Vec3 worldTo, float seconds);
    static Tween MoveAnchored(ui::RectTransform& rect, Vec2 to, float seconds);
    static Tween OrthographicSize(Camera& camera, float to, float seconds);
    // The new text replaces the old one character by character from the left: after a
    // fraction p of the time the first round(p x length of `to`) characters are the new
    // text's, the rest (if the old text is longer) still the old one's.
    static Tween TextTo(ui::Text& text, std::string to, float seconds);
    // Calls `apply` with the eased progress (0..1; exactly 1 at the end) for as long as
    // `target` lives.
    static Tween Animate(Component& target, float seconds, std::function<void(float)> apply);

    // Stops the tweens of the object and of its components / of one component; with
    // `complete`, each jumps to its end and calls its callback. Returns how many.
    static int Kill(const SceneObject& object, bool complete = false);
    static int Kill(const Component& target, bool complete = false);
    static void KillAll();
    static bool IsTweening(const SceneObject& object);
    static int activeCount();

    // Engine use: advances every tween by `seconds` (installed in the tweens phase when
    // the first tween is made).
    static void Advance(float seconds);

private:
    friend class Tween;
    static Tween Start(SceneObject& object, const Destructible& target, float seconds, Ease ease,
                       std::function<bool()> alive, std::function<void()> begin,
                       std::function<void(float, bool)> apply);
    static void Finish(TweenState& state, bool complete);
};

} // namespace engine
