#pragma once
// The procedure machine: one current procedure, switched by identifier; it drains the
// main-thread queues (one item per queue per frame, the pair first) and forwards the
// per-frame calls. Its object survives scene loads, so routines started on it do too.

#include "Frame/GP_TYPE.h"
#include "Frame/GameProcedureBase.h"
#include "Frame/MonoSingleton.h"
#include "engine/scene/Routine.h"

#include <functional>
#include <memory>
#include <string>

class GameProcedure : public MonoSingleton<GameProcedure> {
public:
    void ChangedProcedure(GP_TYPE type);
    const std::shared_ptr<Context>& GetCurrentProcedureContext() const { return procedure->GetContext(); }
    GameProcedureBase& current() const { return *procedure; }
    bool HasProcedure() const { return procedure != nullptr; }

    engine::RoutineHandle StartRoutine(engine::Routine routine);
    void StopAllRoutines();

    // Logs a short message and hands it to the presenter, which shows it for a second
    // over the page of the fixed layer; only logged before the dialog manager exists.
    void Toast(const std::string& message);
    // The dialog manager installs the presenter when it is set up.
    static void SetToastPresenter(std::function<void(const std::string&)> presenter) {
        toastPresenter = std::move(presenter);
    }

    void OnCreated() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroyed() override;

private:
    // Tells the player, once, of a store that could not be read or written.
    void ReportStoreTrouble();

    std::shared_ptr<GameProcedureBase> procedure;
    static inline std::function<void(const std::string&)> toastPresenter;
};
