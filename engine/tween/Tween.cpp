/*
 * Forwards handle calls to the shared tween state, which it locks each time because the handle
 * does not own it; once the state is gone, setters do nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenState.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    // The curve is built when the tween begins, so a later ease would have no effect.
    if (auto s = state.lock(); s && !s->begun)
        s->ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // Replaces an earlier callback.
    if (auto s = state.lock(); s && !s->finished)
        s->complete = std::move(callback);
    return *this;
}

void Tween::OnEnded(std::function<void()> callback) {
    if (auto s = state.lock(); s && !s->finished)
        s->ended = std::move(callback);
}

bool Tween::IsActive() const {
    const auto s = state.lock();
    return s && !s->finished && s->alive();
}

void Tween::Kill(bool complete) {
    const auto s = state.lock();
    if (!s || s->finished)
        return;
    // Completing needs the target; a destroyed one just stops.
    TweenManager::Finish(*s, complete && s->alive());
}

float Tween::duration() const {
    const auto s = state.lock();
    return s ? static_cast<float>(s->durationMs) / 1000.0f : 0.0f;
}

} // namespace engine
