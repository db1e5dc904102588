#pragma once
// The game status machine of one game: it holds the current state and lets it choose
// its successor.

#include "Board/GameStatusBase.h"

#include <memory>

class GameStatus {
public:
    explicit GameStatus(std::shared_ptr<GameStatusBase> initial) : state(std::move(initial)) {}

    std::shared_ptr<GameStatusBase> state;

    // The current state's Handle, which installs the next state.
    void Request();
};
