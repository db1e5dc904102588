#pragma once

#include "Frame/GameProcedureBase.h"

// The empty procedure: current before the launcher, and for unknown identifiers.
class GPNull : public GameProcedureBase {
public:
    using GameProcedureBase::GameProcedureBase;
    GP_TYPE type() const override { return GP_TYPE::NONE; }
};
