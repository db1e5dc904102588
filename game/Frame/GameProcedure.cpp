#include "Frame/GameProcedure.h"

#include "Frame/GPFactory.h"
#include "Frame/ThreadMgr.h"
#include "Storage/Local.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Preferences.h"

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

namespace {

const char* TroubleText(engine::Preferences::Trouble trouble) {
    switch (trouble) {
    case engine::Preferences::Trouble::SetAside:
        return "Your saved puzzles could not be read and were set aside";
    case engine::Preferences::Trouble::Failing:
        return "Your progress cannot be saved on this device";
    case engine::Preferences::Trouble::None:
        break;
    }
    return nullptr;
}

} // namespace

void GameProcedure::ReportStoreTrouble() {
    // Kept by the store until a toast can show it, so a trouble found at start-up is
    // told once the first page is up.
    if (!toastPresenter)
        return;
    if (const char* text = TroubleText(engine::Preferences::TakeTrouble()))
        Toast(text);
}

void GameProcedure::OnUpdate() {
    ReportStoreTrouble();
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
