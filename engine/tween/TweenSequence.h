#pragma once
// A queue of tweens that play one after another, in the order appended. Each is made
// when its turn comes (so it starts from the values its predecessor left), the next one
// the moment the previous one ends however it ended; one whose target is gone is
// skipped. Appending to an idle sequence starts at once, however long it has been idle.
// Destroying the sequence stops the tween playing and drops the waiting ones.

#include "engine/tween/Tween.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

namespace ui {
class Text;
}

class TweenSequence {
public:
    TweenSequence();
    ~TweenSequence();
    TweenSequence(const TweenSequence&) = delete;
    TweenSequence& operator=(const TweenSequence&) = delete;
    TweenSequence(TweenSequence&&) noexcept = default;
    TweenSequence& operator=(TweenSequence&&) noexcept = default;

    // `make` starts the tween (with TweenManager) when its turn comes; an inactive
    // result is skipped.
    void Append(std::function<Tween()> make);
    // TweenManager::TextTo of the text, from whatever it shows when its turn comes.
    void AppendText(ui::Text& text, std::string to, float seconds);

    bool IsPlaying() const;
    std::size_t waitingCount() const;
    void Kill();

private:
    struct State;
    static void StartNext(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state;
};

} // namespace engine
