/*
 * Grants three hints once, clearing the first-enter flag, then changes procedure on every run.
 */
#include "Frame/Launcher.h"

#include "Frame/GameProcedure.h"
#include "Storage/Local.h"

void Launcher::OnFirstRun() {
    if (Local::first_enter()) {
        Local::hint_count(3);
        Local::first_enter(false);
    }
    GameProcedure::Instance().ChangedProcedure(GP_TYPE::LAUNCHER);
}
