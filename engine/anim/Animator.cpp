/*
 * Keeps a table of named states and drives one at a time: Play selects a state and poses it at
 * once, then OnUpdate advances the shared normalised time and poses again. Playing an unknown name
 * leaves the current state running.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Animator::AddState(const std::string& name, float durationSeconds, bool loop, Pose pose) {
    // The 1 ms minimum keeps OnUpdate's division finite.
    states[name] = State{std::max(durationSeconds, 1e-3f), loop, std::move(pose)};
}

void Animator::Play(const std::string& name) {
    auto it = states.find(name);
    if (it == states.end()) {
        Log::Warning("animator has no state " + name);
        return;
    }
    current = name;
    time = 0;
    held = false;
    if (it->second.pose)
        it->second.pose(0);
}

void Animator::Play(const std::string& name, int /*layer*/, float normalizedTime) {
    auto it = states.find(name);
    if (it == states.end()) {
        Log::Warning("animator has no state " + name);
        return;
    }
    current = name;
    time = std::clamp(normalizedTime, 0.0f, 1.0f);
    // OnUpdate skips held states, so the pose below is applied just once.
    held = true;
    if (it->second.pose)
        it->second.pose(time);
}

void Animator::OnUpdate() {
    auto it = states.find(current);
    if (it == states.end() || held)
        return;
    const State& state = it->second;
    // With a 0.5 s state, a 0.1 s frame adds 0.2: from 0.9 a loop wraps to 0.1, others stop at 1.
    time += Time::deltaTime() / state.duration;
    if (state.loop)
        time -= std::floor(time);
    else
        time = std::min(time, 1.0f);
    if (state.pose)
        state.pose(time);
}

} // namespace engine
