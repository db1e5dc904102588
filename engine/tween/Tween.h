#pragma once
// A handle to a running tween (see TweenManager). Copies refer to the same tween; a
// handle to a finished or killed tween is inactive and its setters do nothing.

#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace engine {

struct TweenState;

class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Called once when the tween reaches its end (or is killed with completion).
    Tween& OnComplete(std::function<void()> callback);
    // Still running (or created this frame, to start with the next).
    bool IsActive() const;
    // Stops it where it is; with `complete`, jumps to the end and calls the callback.
    void Kill(bool complete = false);
    float duration() const;

private:
    friend class TweenManager;
    friend class TweenSequence;
    explicit Tween(std::weak_ptr<TweenState> tweenState) : state(std::move(tweenState)) {}
    // Called after the end however it came (completion, kill, target gone).
    void OnEnded(std::function<void()> callback);

    std::weak_ptr<TweenState> state;
};

} // namespace engine
