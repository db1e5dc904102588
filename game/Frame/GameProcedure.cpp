#include "Frame/GameProcedure.h"

#include "Frame/GPFactory.h"
#include "Frame/ThreadMgr.h"
#include "Storage/Local.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"

void GameProcedure::OnCreated() {
    engine::Time::SetTargetFrameRate(30);
    engine::Application::SetRunInBackground(true);
    procedure = GPFactory::GetProcedure(GP_TYPE::NONE, nullptr);
    engine::Input::SetMultiTouchEnabled(false);
}

void GameProcedure::ChangedProcedure(GP_TYPE type) {
    auto next = GPFactory::GetProcedure(type, procedure ? procedure->GetContext() : nullptr);
    // The outgoing procedure may be the caller (a change from inside its own hook): keep
    // it alive until this call returns.
    auto previous = procedure;
    if (previous)
        previous->OnExit();
    procedure = next;
    engine::Log::Info("@procedure " + ToString(next->type()));
    next->OnEnter();
}

void GameProcedure::OnUpdate() {
    auto& threads = ThreadMgr::Instance();
    if (auto pair = threads.callbackpairs.TryDequeue(); pair && pair->action)
        pair->action(pair->obj);
    if (auto action = threads.callbacks.TryDequeue(); action && *action)
        (*action)();
    auto current = procedure;
    current->OnUpdate();
}

void GameProcedure::OnDestroyed() {
    // The process (or a test) is ending with a game in progress that forced its own
    // split-screen mode: the player's setting must not stay forced.
    if (procedure && procedure->GetContext())
        Local::RestoreSplitScreen(*procedure->GetContext());
}

void GameProcedure::OnLateUpdate() {
    auto current = procedure;
    current->OnLateUpdate();
}

engine::RoutineHandle GameProcedure::StartRoutine(engine::Routine routine) {
    return sceneObject().StartRoutine(std::move(routine));
}

void GameProcedure::StopAllRoutines() {
    sceneObject().StopAllRoutines();
}

void GameProcedure::Toast(const std::string& message) {
    engine::Log::Info("toast: " + message);
    if (toastPresenter)
        toastPresenter(message);
}
