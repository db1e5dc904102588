#pragma once

#include "Frame/GP_TYPE.h"
#include "Frame/GameProcedureBase.h"

#include <memory>

class GPFactory {
public:
    // A new procedure of the type's class (an empty one outside 1..5), constructed with
    // the context and initialised.
    static std::shared_ptr<GameProcedureBase> GetProcedure(GP_TYPE type, std::shared_ptr<Context> context);
};
