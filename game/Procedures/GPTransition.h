#pragma once

#include "Frame/GameProcedureBase.h"

// Between the home screens and a game: the cut preview page downloads and cuts the
// picture, then releases the game scene.
class GPTransition : public GameProcedureBase {
public:
    using GameProcedureBase::GameProcedureBase;
    GP_TYPE type() const override { return GP_TYPE::TRANSITION; }
    void OnEnter() override;
    void OnExit() override;
};
