#pragma once

#include "engine/scene/Component.h"

// Placed in the first scene: applies the first-run defaults and enters the launcher
// procedure.
class Launcher : public engine::Component {
public:
    void OnFirstRun() override;
};
