#pragma once
// Makes procedures by identifier. Each procedure class is registered under its
// identifier once, when the game is set up; the factory itself knows none of them.

#include "Frame/GP_TYPE.h"
#include "Frame/GameProcedureBase.h"

#include <functional>
#include <memory>

class GPFactory {
public:
    using Maker = std::function<std::shared_ptr<GameProcedureBase>(std::shared_ptr<Context>)>;

    static void Register(GP_TYPE type, Maker maker);
    template <class Procedure> static void Register(GP_TYPE type) {
        Register(type, [](std::shared_ptr<Context> context) {
            return std::make_shared<Procedure>(std::move(context));
        });
    }

    // A new procedure of the type's class (an empty one for a type with no class),
    // constructed with the context and initialised.
    static std::shared_ptr<GameProcedureBase> GetProcedure(GP_TYPE type, std::shared_ptr<Context> context);
};
