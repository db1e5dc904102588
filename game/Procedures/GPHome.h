#pragma once

#include "Frame/GameProcedureBase.h"

// The home screens.
class GPHome : public GameProcedureBase {
public:
    using GameProcedureBase::GameProcedureBase;
    GP_TYPE type() const override { return GP_TYPE::HOME; }
    void OnEnter() override;
    void OnExit() override;
};
