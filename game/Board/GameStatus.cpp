#include "Board/GameStatus.h"

void GameStatus::Request() {
    // The state being replaced stays alive until its Handle has returned.
    const auto current = state;
    if (current)
        current->Handle(*this, current->context);
}
