#pragma once
// Engine-internal: what the tween manager keeps for one tween.

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

#include <functional>

namespace engine {

class SceneObject;

struct TweenState {
    Ref<SceneObject> object;              // the target's object
    const Destructible* target = nullptr; // the object itself or one of its components
    std::function<bool()> alive;          // the target still exists
    std::function<void()> begin;          // takes the start values, at the first step
    std::function<void(float eased, bool end)> apply;
    std::function<float(int ms)> curve; // eased progress at a time, made at the first step
    std::function<void()> complete;
    std::function<void()> ended;
    Ease ease = Ease::Linear;
    int durationMs = 0;
    double elapsed = 0;
    long createdFrame = 0;
    bool begun = false;
    bool finished = false;
};

} // namespace engine
