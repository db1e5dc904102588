/*
 * Entering or leaving this procedure does no work of its own.
 */
#include "Frame/GPHome.h"

void GPHome::OnEnter() {}

void GPHome::OnExit() {}
