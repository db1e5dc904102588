#pragma once

#include "Frame/GameProcedureBase.h"

// Start-up: sound, the dialog manager, then the loading scene and the resource check.
class GPLauncher : public GameProcedureBase {
public:
    using GameProcedureBase::GameProcedureBase;
    GP_TYPE type() const override { return GP_TYPE::LAUNCHER; }
    void OnEnter() override;
};
