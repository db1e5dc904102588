#include "Frame/GPTransition.h"

#include "Frame/GameProcedure.h"

void GPTransition::OnEnter() {
    // Image loads and other routines of the home screens end here.
    GameProcedure::Instance().StopAllRoutines();
}

void GPTransition::OnExit() {}
