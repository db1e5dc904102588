#pragma once

#include "Frame/GameProcedureBase.h"

// A game on the board.
class GPGame : public GameProcedureBase {
public:
    using GameProcedureBase::GameProcedureBase;
    GP_TYPE type() const override { return GP_TYPE::GAME; }
};
