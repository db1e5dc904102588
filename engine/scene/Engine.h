#pragma once
// One frame of the engine, in this order:
//   input poll -> UI pointer events -> fixed steps (0.02 s, accumulated) -> updates ->
//   routines -> tweens -> late updates -> render -> end-of-frame routines ->
//   deferred destroys -> pending scene activation.
// Subsystems outside the scene core (platform input, UI, tweens, renderer, HTTP) take
// part through hooks at their phase.

#include <functional>
#include <vector>

namespace engine {

class Component;
class SceneObject;

enum class FramePhase { Input, PointerEvents, Tweens, Render, EndOfFrame };

class Engine {
public:
    using Hook = std::function<void()>;
    // Hooks run in the order they were added within their phase. Returns an id.
    static int AddHook(FramePhase phase, Hook hook);
    static void RemoveHook(int id);

    // Runs one frame that lasts `frameSeconds` of game time.
    static void RunFrame(float frameSeconds);

    // Puts the engine back as a fresh process has it: destroys all scenes, routines and
    // hooks, resets the clock and the pointers, forgets the sounds played (tests,
    // shutdown). Registered scenes and templates stay.
    static void Reset();

private:
    static void FixedSteps();
    static void UpdateComponents(int which);
    static const std::vector<Component*>& PhaseList(int which);
    static void CollectComponents(SceneObject& object, std::vector<Component*> (&into)[3]);
};

} // namespace engine
