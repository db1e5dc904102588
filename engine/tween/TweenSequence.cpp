/*
 * Plays queued tweens by storing factories and calling each only when its turn comes. Append
 * starts the queue when nothing is active; StartNext then calls factories until one gives an
 * active tween, and that tween's ended callback leads back to StartNext. The queue and the playing
 * tween live in a shared State that the callback holds weakly, so a callback that outlasts the
 * sequence does nothing.
 */
#include "engine/tween/TweenSequence.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

#include <deque>
#include <utility>

namespace engine {

struct TweenSequence::State {
    std::deque<std::function<Tween()>> waiting;
    Tween playing;
};

TweenSequence::TweenSequence() : state(std::make_shared<State>()) {}

TweenSequence::~TweenSequence() {
    Kill();
}

void TweenSequence::StartNext(const std::shared_ptr<State>& s) {
    while (!s->waiting.empty()) {
        const auto make = std::move(s->waiting.front());
        s->waiting.pop_front();
        Tween next = make ? make() : Tween();
        if (!next.IsActive())
            continue;
        s->playing = next;
        next.OnEnded([weak = std::weak_ptr<State>(s)] {
            if (const auto alive = weak.lock())
                StartNext(alive);
        });
        return;
    }
    s->playing = Tween();
}

void TweenSequence::Append(std::function<Tween()> make) {
    // The state is null once the sequence has been moved from.
    if (!state)
        return;
    state->waiting.push_back(std::move(make));
    if (state->playing.IsActive())
        return;
    // A tween whose target died this frame has not been dropped yet: drop it quietly
    // so it cannot start another one when the manager gets to it.
    Tween stale = std::exchange(state->playing, Tween());
    stale.OnEnded(nullptr);
    stale.Kill();
    StartNext(state);
}

void TweenSequence::AppendText(ui::Text& text, std::string to, float seconds) {
    // Holds a Ref because the text may be destroyed while this waits; the inactive Tween then
    // makes StartNext go on to the next factory.
    Append([target = text.ref<ui::Text>(), to = std::move(to), seconds] {
        ui::Text* t = target.get();
        return t ? TweenManager::TextTo(*t, to, seconds) : Tween();
    });
}

bool TweenSequence::IsPlaying() const {
    return state && state->playing.IsActive();
}

std::size_t TweenSequence::waitingCount() const {
    return state ? state->waiting.size() : 0;
}

void TweenSequence::Kill() {
    if (!state)
        return;
    // Emptied before the kill, since the playing tween's end calls StartNext, which would start
    // the next waiting one.
    state->waiting.clear();
    state->playing.Kill();
}

} // namespace engine
