#pragma once
// The completion state: entered when the pieces in play are all placed. In split-screen
// play it moves on to the next region while regions remain; otherwise it records the
// puzzle as finished and opens the completion page.

#include "Board/GameStatusBase.h"

namespace engine {
class Routine;
class SceneObject;
template <class T> class Ref;
} // namespace engine

class GSComplete : public GameStatusBase {
public:
    // The finished picture stays on screen this long, with a band of light crossing it,
    // before the completion page opens.
    static constexpr float kFinishSeconds = 1.0f;

    // Queues the move to Handle.
    explicit GSComplete(std::shared_ptr<Context> shared);

    void Handle(GameStatus& status, std::shared_ptr<Context> shared) override;

private:
    // Runs on the sweep object, so it ends with the game scene if the player leaves first.
    static engine::Routine Finish(engine::Ref<engine::SceneObject> sweep, float width, float height);
};
