#pragma once
// An animation controller with named states. A state is a function of normalised time
// (0..1) that poses whatever it animates; the playing state advances by its duration
// every frame (looping states wrap around), or is held at a given normalised time.

#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <string>

namespace engine {

class Animator : public Component {
public:
    using Pose = std::function<void(float normalizedTime)>;

    void AddState(const std::string& name, float durationSeconds, bool loop, Pose pose);
    // Plays a state from its start.
    void Play(const std::string& name);
    // Plays a state held at `normalizedTime` (layer 0 is the only layer).
    void Play(const std::string& name, int layer, float normalizedTime);

    const std::string& currentState() const { return current; }
    float normalizedTime() const { return time; }

    void OnUpdate() override;

private:
    struct State {
        float duration = 1;
        bool loop = false;
        Pose pose;
    };
    std::map<std::string, State> states;
    std::string current;
    float time = 0;
    bool held = false;
};

} // namespace engine
