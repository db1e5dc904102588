#pragma once
// The completion state: entered when the pieces in play are all placed. In split-screen
// play it moves on to the next region while regions remain; otherwise it records the
// puzzle as finished and opens the completion page.

#include "Board/GameStatusBase.h"

class GSComplete : public GameStatusBase {
public:
    // Queues the move to Handle.
    explicit GSComplete(std::shared_ptr<Context> shared);

    void Handle(GameStatus& status, std::shared_ptr<Context> shared) override;
};
