#pragma once

#include "Frame/GameProcedureBase.h"

// The resource check: behind the loading page it fetches the catalogue and builds the
// context before the home scene may appear.
class GPCheck : public GameProcedureBase {
public:
    using GameProcedureBase::GameProcedureBase;
    GP_TYPE type() const override { return GP_TYPE::CHECK_RESOURCES; }
};
