#pragma once
// A game on the board: opens the game page, builds the board through the game status
// machine and feeds it the pointer every frame.

#include "Frame/GameProcedureBase.h"

#include <memory>

class GameStatus;

class GPGame : public GameProcedureBase {
public:
    using GameProcedureBase::GameProcedureBase;
    GP_TYPE type() const override { return GP_TYPE::GAME; }

    // The machine of the current game; replaced at every game start.
    static inline std::shared_ptr<GameStatus> gameStatus;

    void OnEnter() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnExit() override;

    // The handler of CHANGE_GAME_STATUS: advances the current game's machine. It holds
    // no procedure, so the registration can outlive the game that made it.
    static void ChangeGameState();
    // Leaves the game for the home screens, storing the progress percentage.
    static void Back();
};
