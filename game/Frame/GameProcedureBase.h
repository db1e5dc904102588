#pragma once
// Base of every procedure: five hooks that do nothing, and the shared context, which
// is handed from procedure to procedure (empty until the resource check creates it).

#include "Frame/GP_TYPE.h"

#include <memory>

class Context;

class GameProcedureBase {
public:
    explicit GameProcedureBase(std::shared_ptr<Context> shared) : context(std::move(shared)) {}
    GameProcedureBase(const GameProcedureBase&) = delete;
    GameProcedureBase& operator=(const GameProcedureBase&) = delete;
    virtual ~GameProcedureBase() = default;

    virtual GP_TYPE type() const = 0;

    virtual void OnInit() {}
    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnExit() {}

    const std::shared_ptr<Context>& GetContext() const { return context; }
    const std::shared_ptr<Context>& SetContext(std::shared_ptr<Context> value) {
        context = std::move(value);
        return context;
    }

protected:
    std::shared_ptr<Context> context;
};
